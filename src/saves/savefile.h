#pragma once
// Saved games: ten slot folders below data\save, each with a main file that
// holds the world tables in a fixed order, one file per adventurer and per
// party, and the main character's file.
//
// A save is written into a folder beside the slot and then swapped in, so a
// failure or a kill at any moment leaves the slot with the old game or the
// new one, whole. A load builds a fresh world from the data files and reads
// the slot over it; when it fails part way the world is put back as it was.
#include <filesystem>
#include <string>

#include "platform/errors.h"

constexpr int saveslots = 10;
// The slot the game saves into by itself, in a folder of its own beside the
// ten; every function below takes it as it takes slots 1..10.
constexpr int autosaveslot = saveslots + 1;
// The slot list's line for a slot that holds no game.
extern const char* const emptyslotline;

// The lines of the slot list: "빈 공간" for an empty slot, "name: Y년 M월 W주
// T턴" for a saved game, and a damaged-slot line for a game that a load would
// refuse (any of its files). Finishes a swap that a crash interrupted first;
// what else a kill left beside the slot is moved aside and removed on the
// removal thread, so the list does not wait for it. Whether a slot loads is
// checked whole once and then remembered while its files stay as they were
// (saves/slotcheck.h).
std::string slotline(int slot);
// Whether the slot's game loads: every check of a load runs, over a copy of
// the world that is put back, so the running game is untouched.
bool slotloads(int slot);

// A save that stopped on a file error. Its message is for the player: what
// went wrong in the game's words, whether the slot still holds the game it
// held, then on a line of its own the detail: the system's reason and the
// file by its place in the slot.
class ESaveError : public EInOutError {
public:
    ESaveError(const std::string& cause, bool kept, const std::string& detail);
    // The failure told after lead (the name of the saving that failed), with
    // keptsentence when the slot holds its game still and a last sentence.
    std::string told(const std::string& lead, const std::string& keptsentence, const std::string& last) const;

    std::string cause;  // "디스크에 공간이 없습니다", ...; empty when the error says no more
    bool kept;          // the slot holds the game it held before the save
    std::string detail; // "Write error: No space left on device (…/save2/adv1.adv)"
};

// Writes the running game into the slot (1..10). Returns once the new game
// is in place; the game it replaces is removed on another thread, and the
// slot's next cleanup (recoverslot) waits for that removal to end. A file
// error stops it with an ESaveError.
void savegame(int slot);
// Replaces the running game by the slot's (1..10). Every file of the slot is
// checked: one cut short, a number outside its table, a calendar outside its
// range, a party that could not carry on what it is doing, or a main file
// with lines to spare is refused with the error naming the file and line. On
// an error the world is as it was before and the error goes on to the caller.
void loadgame(int slot);

// The folder of a slot; its main file.
std::filesystem::path slotfolder(int slot);
std::filesystem::path mainfile(int slot);
// Finishes or rolls back a swap that a crash interrupted and removes what a
// finished save left beside the slot (a replaced game, whole or part
// removed); returns the folder that holds the
// slot's game. Where the folders cannot be changed (a read-only data
// folder), the game is read where it stands: a cleanup that cannot run never
// makes a whole game unreadable. With mustclean (before a save) a folder
// that cannot be changed is an error.
std::filesystem::path recoverslot(int slot);
std::filesystem::path recoverslot(int slot, bool mustclean);

// The number of lines of every main file.
int mainfilelines();

// Seam for tests: called between the steps of a save's swap with the step's
// name, so a test can stop the save there as a kill would.
extern void (*onsavestep)(const char* step);
