#pragma once
// One adventurer of the world, its 23-line file and the tables that turn its
// codes into names. Texts are CP949.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

// An adventurer file holds 23 lines.
constexpr int advfilelines = 23;

class TextFile;

class TAdven {
public:
    std::string name = "None"; // "None" marks an empty slot
    std::string fname;
    std::uint8_t sex = 0; // 1 male, 2 female
    int city = 0;         // 0 = nowhere
    int inguild = 0;
    int reserved = 0;
    std::uint8_t onadven = 0;
    std::uint8_t align = 0; // 1..3
    std::uint8_t mtype = 0; // 0..4
    int race = 0;           // 1..4
    std::uint8_t job = 0;   // 1..4
    int wp1 = 0;
    int wp2 = 0;
    int armor = 0;  // 10, 20, 30, 40
    int helmet = 0; // 10 worn, 0 none
    int age = 0;
    std::uint8_t fixed = 0;              // 1: stays through the weekly churn
    std::array<std::uint8_t, 6> stats{}; // str, int, wis, dex, cha, hlt

    bool isempty() const { return name == "None"; }

    // Writes the adventurer file (23 lines, CR LF).
    void writefile(const std::filesystem::path& path) const;
    // Reads the adventurer file; each field is set as soon as its line is read,
    // so a failure leaves the earlier fields changed.
    void readfile(const std::filesystem::path& path);
    // The same from a file already open, from its reading position.
    void readfile(TextFile& f);
    // Fills the record with a random adventurer from the name lists.
    void makerandom();
};

// Code tables, indexed as the codes count (index 0 unused where codes start at 1).
extern const std::array<const char*, 3> sexnames;   // 1..2
extern const std::array<const char*, 5> racenames;  // 1..4
extern const std::array<const char*, 5> jobnames;   // 1..4
extern const std::array<const char*, 4> alignnames; // 1..3
extern const std::array<const char*, 5> mtypenames; // 0..4
extern const std::array<const char*, 5> armornames; // code / 10, 1..4

std::string weaponname(int code);
std::string armorname(int code);
std::string sexname(int code);
std::string alignname(int code);
std::string racename(int code);
std::string jobname(int code);
std::string itemname(int code);
// Item codes run from 1 to lastitemcode(); 0 is no item.
int lastitemcode();
