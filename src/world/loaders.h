#pragma once
// The world data loaders: they read the text files of the data folder into
// the world tables. A number in a file that selects a table entry outside its
// bounds raises EInOutError naming the file and the line.
#include <string>

class TextFile;
struct namefile;

// What a file name read by a loader names.
enum class Listed {
    routes,      // a city's route file
    placeevent,  // the event file of a visit place
    spotlist,    // a city's search spot list
    spotopen,    // its open-list
    spot,        // a search spot's search file
    dungeonlist, // a city's dungeon list
    dungeonopen, // its open-list
    dungeon,     // a dungeon file
    war,         // a war file
    quest,       // a quest's scenario file
};

// Lets a data checker follow what the loaders read, with the file and line
// of each: every file name read from a list, every city number and every
// entry that an open-list opens. Null in the game.
class LoadTrace {
public:
    virtual ~LoadTrace() = default;
    virtual void namedfile(const TextFile& f, int line, const std::string& name, Listed kind) {}
    virtual void citynumber(const TextFile& f, int line, int city) {}
    virtual void opened(const TextFile& f, int line, const namefile& entry) {}
};
extern LoadTrace* loadtrace;

// Reads a line of a list that names a file. A list that ends before the
// line raises EInOutError "The file ends before <what>" naming the list and
// the line: an empty name would name no file, and the error it gave when
// opened would not say where it came from.
std::string readfilename(TextFile& f, const std::string& what);
// "city 4 (city.txt counts 4 cities)", for the lists that hold a line for
// each city of the city list.
std::string ofcity(int city);
// A city number read from a file at line that is not on the city list
// (1..citycount) raises EInOutError naming the file and the line.
void checkcity(const std::string& what, int city, const TextFile& f, int line);

// "data\city.txt": citycount (1..100) and citynames; names the file does not
// hold keep their old values.
void loadcitylist();
// "data\citylocs.txt": one rectangle per city (left right top bottom).
void loadcitylocs();
// "data\common\movefile.txt": the route file name of each city.
void loadmovefiles();
// A file of the data folder with the nation of each city, one per line.
void loadcitynat(const std::string& name);

// A visit list of the data folder: places appended to golist and gocount.
// The first line is ignored; ":city" and a number choose the city that the
// following name/file pairs go to; "[END]" or the end of the file stops.
void loadgolist(const std::string& name);
// A visit city flag file of the data folder: clears gocities, then sets the
// city on each line between "[START]" and "[END]".
void loadgocities(const std::string& name);

// "data\searchcity.txt": per city a spot list file and an open-list file.
void loadsearch();
// "data\dungeonlist.txt": the same layout for dungeons; depths back to 0.
void loaddungeons();
// "data\wars\warlist.txt" and its open-list "data\wars\warbool.txt".
void loadwars();
// "data\quests\questlist.txt" and "data\quests\questbool.txt"; the quest
// timers are left alone.
void loadquests();
