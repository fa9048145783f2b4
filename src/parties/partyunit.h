#pragma once
// One party of up to nine adventurers in a 3 x 3 formation, and its 36-line file.
#include <array>
#include <filesystem>
#include <string>

// A party file holds 36 lines.
constexpr int partyfilelines = 36;

class TextFile;

class TParty {
public:
    TParty();

    std::array<int, 10> members{};   // [1..9] adventurer numbers, 0 = empty place
    std::array<int, 10> formation{}; // [1..9] member place on each cell, 0 = empty cell
    int city = 0;
    bool inuse = false;
    bool onadven = false;
    int advtype = 0; // 0 quest, 1 search, 2 war, 3 dungeon, 100 trade job
    std::string advfile;
    int advcount = 0;
    bool moving = false;
    int moveturns = 0;
    int movedest = 0;
    int advgold = 0;
    int advrisk = 0;
    int advlevel = 0;
    bool advok = false;
    int item = 0;
    int dgcity = 0;
    int dgnum = 0;
    int leader = 0;
    std::string name;

    void disband();
    bool ismember(int adv) const;
    int addmember(int adv);    // member place, or -1
    int removemember(int adv); // 1 found, -1 not
    int membercount() const;
    int cellof(int place) const; // highest cell holding the place, or -1
    void setonadven(bool flag);  // the party's and every member's flag
    // Sets out on a journey of time turns to the city; every member is away.
    void startmove(int time, int destination);

    void writeparty(const std::filesystem::path& path) const;
    void readparty(const std::filesystem::path& path);
    // The same from a file already open, from its reading position.
    void readparty(TextFile& f);
};

extern const char* const noname; // "파티명 없음"
