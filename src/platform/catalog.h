#pragma once
// Translations of the game's texts, read from gettext catalogs (.po files in
// UTF-8) below the data folder: po/<domain>/<language>.po. The game is
// written in Korean; with no other language chosen nothing is loaded and
// every lookup gives its text back unchanged, byte for byte.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

// One entry of a catalog as it stands in the file (UTF-8).
struct PoEntry {
    std::string context; // msgctxt, empty when none
    std::string id;      // msgid: the Korean original
    std::string text;    // msgstr: the translation, empty when not yet done
    bool fuzzy = false;
    bool obsolete = false; // kept as "#~" after its original disappeared
    std::vector<std::string> references; // "data-src/file:LINE"
    int line = 0;                        // line of its msgid in the file
};

// Reads a .po file; EInOutError naming the file and line when it is not one.
std::vector<PoEntry> readpofile(const std::filesystem::path& path);

// The placeholders %1..%9 of a text, each as often as it stands, in order
// of number ("%2 %1 %1" gives {1, 1, 2}).
std::vector<int> placeholders(const std::string& text);

// The chosen language's code: "ko" (the game's own) unless one was chosen.
const std::string& language();
// The languages that have catalogs in the data folder, "ko" first.
std::vector<std::string> availablelanguages();
// Chooses a language and loads its catalogs from the data folder ("ko"
// unloads every catalog). A catalog that is missing leaves its texts in
// Korean; a damaged one raises EInOutError and leaves the language as it was.
void setlanguage(const std::string& code);

// The translation of a text (CP949, as the game holds it), or the text
// itself when it has none or the game speaks Korean. Fuzzy entries are not
// used until a translator has checked them.
std::string content(const std::string& text);
// A text block (a story window's or a dialogue's lines) is translated as one
// text, its lines joined by line ends; the translation may have more or fewer lines.
std::vector<std::string> contentblock(const std::vector<std::string>& lines);

// A text of the code, marked for the interface catalog. A message built
// from pieces is one whole sentence with %1, %2, ... filled in by fill().
std::string tx(const char* text);
// Marks a text for the interface catalog where it is written; it is looked
// up with tx() where it is shown.
constexpr const char* N_(const char* text) { return text; }
// Puts args[0] in place of %1, args[1] of %2, ...; a % followed by anything
// else stays as it is.
std::string fill(const std::string& text, std::initializer_list<std::string> args);
