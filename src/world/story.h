#pragma once
// Story texts: the text blocks that scripts and story files show, and the
// prologue and ending helpers that roll them in the scrolling story window.
#include <string>
#include <vector>

class TextFile;

// The scroll stop position of the story window; each caller sets it.
extern int anstop;

// Reads a text block: lines before the first "&start" are skipped, then every
// line up to "&end" (or the end of the file) is text, shown in the chosen
// language.
std::vector<std::string> readtextblock(TextFile& f);
// Reads a line that the player reads (a message, a question, a name): the
// line in the chosen language.
std::string readtext(TextFile& f);

// Rolls "data\" + name in the story window: prologue stops at -350 with the
// caption "프롤로그", the ending at -500 with "엔딩".
void showprologue(const std::string& name);
void showending(const std::string& name);

// The story files the game names by itself, relative to the data folder.
std::vector<std::string> prologuefiles(int chrnum); // rolled for a chosen character
extern const char* const randomprologue;            // rolled for random play
extern const char* const deathending;               // rolled when the main character dies
extern const char* const firstscenario;             // the story's first chapter
std::string dateeventfile(int chrnum);              // run at every turn end
std::string pubeventfile(int chrnum);               // run in the pub
