/*
 * Journeys between cities are tested here in three stages: reading a city's route file into a
 * RouteChoice, confirming a destination and route from it, and stepping the travelling party turn
 * by turn until it arrives. The fixture builds a small world of four cities in the global state,
 * and the tests write their route files into a temporary root. A RouteChoice is a snapshot of one
 * party and one city, so confirmation has to compare it with the party's present state. Charges,
 * messages and notices are read from the global gold and the scripted dialog port.
 */
#include "expeditions/travel.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "parties/partyunit.h"
#include "platform/errors.h"
#include "platform/scripted_dialogs.h"
#include "script/scenariorunner.h"
#include "testutil.h"
#include "world/world.h"

namespace {

// The last line gets its line end too, so a file built here does not stop in the middle of a line.
std::string joincrlf(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& line : lines)
        out += line + "\r\n";
    return out;
}

// A route record of the route file.
std::vector<std::string> route(const std::string& name, int time, int cost, int dest)
{
    // A whole record is seven lines: marker, name, turns, cost per head, note, destination city
    // and a closing "0". The line numbers expected for bad files are counted from this.
    return {"[START]", name, std::to_string(time), std::to_string(cost), "a note", std::to_string(dest), "0"};
}

// Four cities: 1..3 of the guild's nation, 4 of another. Party 1 of four
// members (adventurers 1..4) stands in city 1.
class Travel : public ::testing::Test {
protected:
    // The order of these members matters: scope refers to port, so port must be built before it
    // and destroyed after it.
    TempRoot root;
    ScriptedDialogs port{false};
    DialogScope scope{port};

    void SetUp() override
    {
        initworld();
        // City numbers run from 1 to this count, and a route file that names city 5 is refused
        // because of it.
        citycount = 4;
        const char* names[] = {"Alder", "Birch", "Cedar", "Dun"};
        for (int c = 1; c <= 4; ++c) {
            citynames[c] = names[c - 1];
            citynat[c] = c == 4 ? 2 : 1;
            // The world keeps these paths with a backslash and without the data folder, while the
            // tests write to data/move/ under the temporary root.
            movefiles[c] = "move\\city" + std::to_string(c) + ".txt";
        }
        guildnat = 1;
        gold = 1000;
        curcity = 1;
        mainchrnum = 0;
        TParty& p = party(1);
        p.inuse = true;
        p.city = 1;
        p.name = "Wolves";
        for (int a = 1; a <= 4; ++a) {
            adv(a).name = "member" + std::to_string(a);
            adv(a).city = 1;
            p.addmember(a);
        }
        p.leader = 1;
    }
    void TearDown() override
    {
        // The handler may refer to a local counter of the test that set it, so it is dropped
        // before that counter's memory is used again.
        onenablecommands = nullptr;
        clearworld();
    }

    void routes(int city, const std::vector<std::string>& dests, const std::vector<std::vector<std::string>>& records)
    {
        // The layout is a heading, the destination cities, "[END]", a line with "0" and then the
        // route records.
        std::vector<std::string> lines{"routes"};
        lines.insert(lines.end(), dests.begin(), dests.end());
        lines.push_back("[END]");
        lines.push_back("0");
        for (const auto& r : records)
            lines.insert(lines.end(), r.begin(), r.end());
        root.write("data/move/city" + std::to_string(city) + ".txt", joincrlf(lines));
    }

    // City 1's routes: two to Birch, one to Cedar, one to Dun (another nation).
    void standardroutes()
    {
        // Destinations and routes are numbered from 1 in file order, apart from the city numbers:
        // destination entry 1 is city 2, and the routes to that city are entries 1 and 3.
        routes(1, {"2", "3", "4"},
            {route("High road", 3, 25, 2), route("Ferry", 1, 60, 3), route("River boat", 2, 40, 2),
                route("Border pass", 4, 10, 4)});
    }

    std::vector<std::string> messages() const { return port.texts("message"); }
};

TEST_F(Travel, LoadsDestinationsAndRoutesByDestination)
{
    standardroutes();
    RouteChoice r = preparemove(1, 1);
    EXPECT_EQ(r.party, 1);
    EXPECT_EQ(r.from, 1);
    // These are entry numbers; destcities turns them into cities. routeentries below takes a city
    // number instead, so its 2 means Birch and not the second destination.
    EXPECT_EQ(destinationentries(r), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(r.destcities[1], 2);
    EXPECT_EQ(r.destcities[3], 4);
    // Two routes to Birch are two lines; the others lead elsewhere.
    EXPECT_EQ(routeentries(r, 2), (std::vector<int>{1, 3}));
    EXPECT_EQ(r.ways[3].wayname, "River boat");
    EXPECT_EQ(r.ways[3].waytime, 2);
    EXPECT_EQ(r.ways[3].waycost, 40);
    EXPECT_EQ(r.ways[3].waynote, "a note");
    EXPECT_EQ(costtext(r, 3), "소요 금액(1인): 40");
    EXPECT_EQ(timetext(r, 3), "소요 시간: 2");
    EXPECT_TRUE(routeentries(r, 1).empty());
}

TEST_F(Travel, ADestinationWithoutRoutesHasAnEmptyRouteList)
{
    // City 3 is listed as a destination though no record leads there. That is a valid file: the
    // city can be picked and its route list is empty.
    routes(2, {"3", "1"}, {route("Back home", 2, 5, 1)});
    // Party 1 stands in city 1, yet the choice is prepared for city 2. Preparing does not check
    // where the party is; confirmmove does.
    RouteChoice r = preparemove(1, 2);
    EXPECT_EQ(destinationentries(r), (std::vector<int>{1, 2}));
    EXPECT_TRUE(routeentries(r, 3).empty());
    EXPECT_EQ(routeentries(r, 1), (std::vector<int>{1}));
}

TEST_F(Travel, ReloadingForgetsThePreviousFile)
{
    standardroutes();
    RouteChoice r = preparemove(1, 1);
    // The new file has one destination and one route where the old one had three and four, so
    // entries left over from the first load would show at number 2.
    routes(2, {"1"}, {route("Back home", 2, 5, 1)});
    r.from = 2;
    loadroutes(r);
    EXPECT_EQ(destinationentries(r), (std::vector<int>{1}));
    EXPECT_FALSE(r.ways[2].wayused);
    EXPECT_EQ(r.destcities[2], 0);
}

TEST_F(Travel, ARecordCutShortReadsAsZerosAndEmptyTexts)
{
    // The file ends after the travel time, so that value is kept and the cost, note and
    // destination fall back to 0 or empty text.
    root.write("data/move/city1.txt", joincrlf({"routes", "2", "[END]", "0", "[START]", "Short road", "3"}));
    RouteChoice r = preparemove(1, 1);
    EXPECT_TRUE(r.ways[1].wayused);
    EXPECT_EQ(r.ways[1].waytime, 3);
    EXPECT_EQ(r.ways[1].waycost, 0);
    EXPECT_EQ(r.ways[1].waynote, "");
    // Its destination 0 is no city: it leads nowhere the player can choose.
    EXPECT_TRUE(routeentries(r, 2).empty());
}

TEST_F(Travel, BadRouteFilesAreRefusedWithTheFileAndLine)
{
    std::vector<std::string> many{"routes"};
    for (int k = 0; k < 101; ++k)
        many.push_back("2");
    many.push_back("[END]");
    std::vector<std::string> manyroutes{"routes", "2", "[END]", "0"};
    for (int k = 0; k < 101; ++k) {
        auto r = route("Road", 1, 1, 2);
        manyroutes.insert(manyroutes.end(), r.begin(), r.end());
    }
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        const char* expected; // part of the message, with the line
    };
    const Case cases[] = {
        {"101 destinations", many, "line 102"},
        {"101 routes", manyroutes, "line 705"},
        {"destination city outside the world", {"routes", "2", "5", "[END]"}, "line 3"},
        {"destination city 0", {"routes", "0", "[END]"}, "line 2"},
        {"route to a city outside the world", {"routes", "2", "[END]", "0", "[START]", "Road", "1", "1", "n", "9", "0"},
            "line 10"},
        {"negative route destination", {"routes", "2", "[END]", "0", "[START]", "Road", "1", "1", "n", "-1", "0"},
            "line 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root.write("data/move/city1.txt", joincrlf(c.lines));
        // The text of the error is checked as well as its type, so it is caught by hand; reaching
        // the line after the call is itself a failure.
        try {
            preparemove(1, 1);
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find("city1.txt"), std::string::npos) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
    }
}

TEST_F(Travel, MissingFileAndBadNumbersRaiseTheRunTimeErrors)
{
    // Nothing has been written to the temporary root yet, so the route file does not exist.
    EXPECT_THROW(preparemove(1, 1), EInOutError);
    root.write("data/move/city1.txt", joincrlf({"routes", "two", "[END]"}));
    EXPECT_THROW(preparemove(1, 1), EConvertError);
}

// Only what the window offers can be confirmed: a listed destination, a route
// to it, for the party it was prepared for standing in that city. Anything
// else, from a caller that skipped the window, changes nothing.
TEST_F(Travel, ConfirmRefusesWhatTheWindowDoesNotOffer)
{
    standardroutes();
    struct Case {
        const char* what;
        int dest, way;
        // Applied after the choice was prepared, so the party has changed behind the back of an
        // open window.
        std::function<void(TParty&)> before;
    };
    const Case cases[] = {
        {"destination entry 9 is empty", 9, 1, [](TParty&) {}},
        {"destination entry 101", 101, 1, [](TParty&) {}},
        {"the route leads elsewhere", 1, 2, [](TParty&) {}},
        {"route entry 50 is empty", 1, 50, [](TParty&) {}},
        {"the party is away", 1, 1, [](TParty& p) { p.onadven = true; }},
        {"the party travels already", 1, 1, [](TParty& p) { p.moving = true; }},
        {"the party stands elsewhere", 1, 1, [](TParty& p) { p.city = 2; }},
        {"the party was disbanded", 1, 1, [](TParty& p) { p.inuse = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RouteChoice r = preparemove(1, 1);
        TParty& p = party(1);
        // The case before may have left the party away, moving or in another city, so each round
        // starts from a party that could travel.
        p.inuse = true;
        p.city = 1;
        p.moving = p.onadven = false;
        c.before(p);
        // Copied after the case's change, so that a party already moving, for example, is expected
        // to stay so.
        const TParty before = p;
        gold = 1000;
        port.calls.clear();
        EXPECT_FALSE(confirmmove(r, c.dest, c.way));
        EXPECT_EQ(gold, 1000);
        EXPECT_EQ(p.moving, before.moving);
        EXPECT_EQ(p.city, before.city);
        EXPECT_TRUE(port.calls.empty());
    }
    // A choice can be prepared for party 0, which is no party; the refusal comes at confirmation.
    RouteChoice nobody = preparemove(0, 1);
    EXPECT_FALSE(confirmmove(nobody, 1, 1));
    EXPECT_EQ(gold, 1000);
}

TEST_F(Travel, ConfirmChecksTheNationBeforeTheMoneyAndChargesEveryMember)
{
    standardroutes();
    RouteChoice r = preparemove(1, 1);
    struct Case {
        const char* what;
        int dest;
        int way;
        int gold;
        bool closes;
        std::vector<std::string> said;
        int goldafter;
    };
    // The result says whether the window closes. With nothing chosen it closes without charge or
    // message; a refusal keeps it open. The enemy nation case has no gold and still hears about
    // the nation, so that check comes first. The fare must be less than the gold: 4 x 25 = 100
    // fails with 100 and leaves 1 from 101.
    const Case cases[] = {
        {"nothing chosen", 0, 0, 100, true, {}, 100},
        {"no route chosen", 1, 0, 100, true, {}, 100},
        {"enemy nation, even without money", 3, 4, 0, false, {"적국으로의 이동은 불가능합니다."}, 0},
        {"4 x 25 = 100 is not less than 100", 1, 1, 100, false, {"돈이 모자랍니다."}, 100},
        {"4 x 25 with 101", 1, 1, 101, true, {"이동에는 3턴이 걸립니다."}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        port.calls.clear();
        gold = c.gold;
        party(1).moving = false;
        EXPECT_EQ(confirmmove(r, c.dest, c.way), c.closes);
        EXPECT_EQ(messages(), c.said);
        EXPECT_EQ(gold, c.goldafter);
        // The status is redrawn just when money was taken.
        EXPECT_EQ(port.of("refreshstatus").size(), gold == c.gold ? 0u : 1u);
    }
    // Notices are not cleared between the cases, so the single line expected below covers all five
    // rounds.
    TParty& p = party(1);
    // Only the journey that starts says, without a box, who goes where for how long.
    EXPECT_EQ(port.notices, std::vector<std::string>{p.name + ": " + citynames[2] + "(으)로 이동, 3턴"});
    EXPECT_TRUE(p.moving);
    EXPECT_EQ(p.moveturns, 3);
    EXPECT_EQ(p.movedest, 2);
    EXPECT_EQ(p.city, 1);
    for (int a = 1; a <= 4; ++a)
        EXPECT_EQ(adv(a).onadven, 1);
}

TEST_F(Travel, APartyArrivesAtTheTurnEndThatUsesUpItsTime)
{
    // Times 0 and 1 both arrive at the first step, and 3 arrives at the third. City and members
    // are put back first because the round before left them in Birch.
    for (int time : {0, 1, 3}) {
        SCOPED_TRACE(time);
        TParty& p = party(1);
        p.city = 1;
        for (int a = 1; a <= 4; ++a)
            adv(a).city = 1;
        p.startmove(time, 2);
        port.calls.clear();
        int steps = 0;
        // The limit of 10 steps keeps a party that fails to arrive from hanging the run; the count
        // check after the loop then fails.
        while (p.moving && steps < 10) {
            movestep(p);
            ++steps;
            if (p.moving) {
                // On the way the party and its members still belong to the city they left; the new
                // city is set on arrival.
                EXPECT_EQ(p.city, 1);
                EXPECT_EQ(adv(2).city, 1);
                EXPECT_EQ(adv(2).onadven, 1);
            }
        }
        EXPECT_EQ(steps, std::max(time, 1));
        EXPECT_EQ(p.city, 2);
        EXPECT_EQ(p.moveturns, 0);
        for (int a = 1; a <= 4; ++a) {
            EXPECT_EQ(adv(a).city, 2);
            EXPECT_EQ(adv(a).onadven, 0);
        }
        EXPECT_EQ(messages(), std::vector<std::string>{"Wolves이(가) Birch으로의 이동을 완료하였습니다."});
        EXPECT_EQ(curcity, 1); // the main character is not in this party
    }
}

TEST_F(Travel, TheMainCharacterTakesTheGuildAlong)
{
    // Adventurer 3 is an ordinary member and not the leader, so the guild's city follows the main
    // character in any place in the party. The command handler must run once, on arrival.
    mainchrnum = 3;
    int enabled = 0;
    onenablecommands = [&] { ++enabled; };
    TParty& p = party(1);
    p.startmove(1, 3);
    movestep(p);
    EXPECT_EQ(curcity, 3);
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(adv(3).onadven, 0);
}

TEST_F(Travel, ANegativeCountFromAnEditedSaveStillArrives)
{
    TParty& p = party(1);
    // The count is already below zero, so a step that waited for exactly 0 would go on counting
    // down; the party has to arrive at the first step.
    p.startmove(-5, 2);
    movestep(p);
    EXPECT_FALSE(p.moving);
    EXPECT_EQ(p.city, 2);
}

} // namespace
