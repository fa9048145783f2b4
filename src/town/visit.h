#pragma once
// Visiting the places of the current city: each runs its event file.
#include <string>
#include <vector>

// The cities that have places of their own, in city order (the visit
// window's hidden city list).
std::vector<int> loadcities();
// The names of the current city's places 1..gocount, in order.
std::vector<std::string> placesofcity();
// The last place of the current city with exactly this name; 0 for none.
int findplace(const std::string& name);
// "이동" with the chosen place name (empty for no choice).
void visitplace(const std::string& name);
