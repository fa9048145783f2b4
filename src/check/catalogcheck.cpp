// The translation catalogs of the data folder, checked against their
// templates and against the texts the scripts show.
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "check/checker.h"
#include "platform/catalog.h"
#include "platform/cp949.h"

namespace fs = std::filesystem;

namespace datacheck {

namespace {

// Sorting fixes the order in which checkcatalogs visits folders and catalogs, and with it which
// translation counts as the first. The directory iterator's own order is unspecified.
std::vector<fs::path> sortedentries(const fs::path& folder)
{
    std::vector<fs::path> found;
    std::error_code ec;
    // Given an error code, a folder that cannot be opened yields an empty loop instead of an
    // exception, so a data folder without po simply has no entries.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

std::string cp949(const std::string& utf8)
{
    std::string out;
    // Text that CP949 cannot hold stays UTF-8. Template and catalog originals both pass through
    // here, so they still compare equal.
    return utf8tocp949(utf8, out) ? out : utf8;
}

// The originals of a template, as the game holds them (CP949); nothing when
// the template is missing or cannot be read (reported).
std::set<std::string> templateids(Checker& c, const fs::path& pot)
{
    std::set<std::string> ids;
    if (!fs::is_regular_file(pot))
        return ids;
    try {
        // The whole template is read before the first insert, so an error leaves the set empty and
        // checkcatalog then skips its test against the template.
        for (const PoEntry& e : readpofile(pot))
            if (!e.obsolete && !e.id.empty())
                ids.insert(cp949(e.id));
    } catch (const EFileError& error) {
        c.adderror(error, c.relpath(pot));
    }
    return ids;
}

// A text without a translation, reported where the data holds it
// ("data-src/quests/x.scn:12" is quests/x.scn, line 12, of the data folder).
void untranslated(Checker& c, const std::string& po, const PoEntry& e, const std::string& language)
{
    const std::string what = "no translation into " + language + " yet";
    bool told = false;
    for (const std::string& ref : e.references) {
        size_t colon = ref.rfind(':');
        if (ref.rfind("data-src/", 0) != 0 || colon == std::string::npos)
            continue;
        // The 9 is the length of "data-src/". In "data-src/quests/x.scn:12" the colon is at 21, so
        // substr(9, 12) gives quests/x.scn and atoi reads 12.
        c.warn(cp949(ref.substr(9, colon - 9)), std::atoi(ref.c_str() + colon + 1), what + " (" + po + ")");
        told = true;
    }
    // An entry without a usable reference is still reported once, at its own line in the catalog.
    if (!told)
        c.warn(po, e.line, what);
}

// The first translation of each original met in a language's catalogs, in
// the order the game reads them, and where it stands.
struct FirstTranslation {
    std::string text, po;
};
using FirstTranslations = std::map<std::string, FirstTranslation>;

void checkcatalog(Checker& c, const fs::path& path, const std::set<std::string>& ids, const std::string& language,
    FirstTranslations& first)
{
    const std::string po = c.relpath(path);
    std::vector<PoEntry> entries;
    try {
        entries = readpofile(path);
    } catch (const EFileError& error) {
        c.adderror(error, po);
        return;
    }
    const bool listed = path.stem().string() == language;
    std::set<std::string> have;
    for (const PoEntry& e : entries) {
        if (e.id.empty())
            continue;
        if (e.obsolete) {
            c.warn(po, e.line, "stale: a translation of a text the game no longer has (delete the #~ entry)");
            continue;
        }
        const std::string id = cp949(e.id);
        // Recorded before the fuzzy and empty tests, so an entry that is present but untranslated
        // is not also counted as missing below.
        have.insert(id);
        // An empty set means there is no template to compare with. Without this test every entry
        // would be called stale.
        if (!ids.empty() && !ids.count(id))
            c.warn(po, e.line, "stale: the text is not in the template; run scripts/extract-texts.py");
        if (e.fuzzy)
            c.warn(po, e.line, "fuzzy: the original changed; check the translation and remove the fuzzy mark");
        if (e.text.empty()) {
            if (listed)
                untranslated(c, po, e, language);
            continue;
        }
        if (!e.fuzzy) {
            // emplace leaves an existing entry alone, so later catalogs are compared with the
            // first translation. Fuzzy and empty ones never get in and cannot become that first
            // one.
            auto [known, added] = first.emplace(id, FirstTranslation{e.text, po});
            if (!added && known->second.text != e.text)
                c.warn(po, e.line, "translated otherwise in " + known->second.po + ", whose translation the game shows");
        }
        if (placeholders(e.id) != placeholders(e.text))
            c.add(po, e.line, "the translation's placeholders (%1, %2, ...) differ from the original's");
        std::string shown;
        // Only the success of the conversion matters; the converted text is dropped.
        if (!utf8tocp949(e.text, shown))
            c.add(po, e.line, "the translation holds a character that the game's code page (CP949) cannot show");
    }
    size_t missing = std::count_if(ids.begin(), ids.end(), [&](const std::string& id) { return !have.count(id); });
    if (missing > 0)
        c.warn(po, 0, std::to_string(missing) + " texts of the template are missing; run scripts/extract-texts.py");
}

} // namespace

void checkcatalogs(Checker& c, const std::string& language)
{
    const fs::path folder = c.data() / "po";
    std::set<std::string> everyid;
    // Korean needs no catalog because the originals are Korean. Any other language must turn up as
    // the name of a .po file in some domain.
    bool languagefound = language.empty() || language == "ko";
    // Kept across all domains, so an original translated differently in two domains of one
    // language is noticed.
    std::map<std::string, FirstTranslations> firsts; // by language
    for (const fs::path& domain : sortedentries(folder)) {
        if (!fs::is_directory(domain))
            continue;
        std::set<std::string> ids = templateids(c, domain / (domain.filename().string() + ".pot"));
        everyid.insert(ids.begin(), ids.end());
        for (const fs::path& file : sortedentries(domain))
            if (file.extension() == ".po") {
                languagefound = languagefound || file.stem().string() == language;
                checkcatalog(c, file, ids, language, firsts[file.stem().string()]);
            }
    }
    if (!languagefound)
        c.add("po", 0, "no catalog holds the language " + language);
    if (everyid.empty())
        return; // a data folder without catalogs is played in Korean only
    // These texts are compared byte for byte with the CP949 originals of all domains together.
    // Texts of only blanks and tabs are skipped.
    for (const Checker::Shown& s : c.shown)
        if (s.text.find_first_not_of(" \t") != std::string::npos && !everyid.count(s.text))
            c.warn(s.file, s.line, "the text is in no translation catalog; run scripts/extract-texts.py");
}

} // namespace datacheck
