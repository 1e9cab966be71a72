// The links of a map's routes, checked before any route is built: each names a
// point of its own route, and an attack link an attack point.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "content/code/enemy/route_file.h"

namespace enemytest {
namespace {

using content::AttackPointRecord;
using content::NavPointRecord;
using content::NavRouteRecord;

// Position and the two flags are the same for all points built here, so the cases differ in names
// and links alone.
NavPointRecord PointRecord(std::string name, std::vector<std::string> next,
                           std::vector<std::string> attack = {}) {
    return {std::move(name), {0, 0, 0}, true, false, std::move(next), std::move(attack)};
}

AttackPointRecord AttackRecord(std::string name, std::vector<std::string> next = {}) {
    return {std::move(name), {0, 0, 0}, std::move(next)};
}

// A route as long as a shipped one and longer: p0 -> p1 -> ... -> p<count-1>,
// the last one linking to `last`.
NavRouteRecord Chain(int id, int count, const std::string& last) {
    NavRouteRecord route;
    route.id = id;
    // The last index takes `last` in place of a successor: with count 3 and "p999", p0 links to
    // p1, p1 to p2 and p2 to p999.
    for (int i = 0; i < count; ++i)
        route.points.push_back(
            PointRecord("p" + std::to_string(i), {i + 1 < count ? "p" + std::to_string(i + 1) : last}));
    return route;
}

// The message of the check, or "" when the links hold.
std::string FaultOf(const std::vector<NavRouteRecord>& routes) {
    // An exception of another type passes through and fails the test instead of being read as a
    // link fault.
    try {
        content::CheckRouteLinks("forest", routes);
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
    return "";
}

TEST(RouteLinksTest, EachLinkNamesAPointOfItsOwnRoute) {
    // The valid base the other routes copy: a links to b and x, b to a, x to b. x is an attack
    // point yet stands in a's `next`, so a `next` link may name either kind.
    NavRouteRecord plain;
    plain.id = 2;
    plain.points = {PointRecord("a", {"b", "x"}, {"x"}), PointRecord("b", {"a"})};
    plain.attackPoints = {AttackRecord("x", {"b"})};

    // y's attack link must find the attack point although a plain point carries the same name.
    NavRouteRecord both = plain;  // a name that is a point and an attack point
    both.points.push_back(PointRecord("y", {}, {"y"}));
    both.attackPoints.push_back(AttackRecord("y"));

    // An empty name is a name like others: b's link to "" holds because a point called "" was
    // added.
    NavRouteRecord emptyName = plain;
    emptyName.points.push_back(PointRecord("", {"a"}));
    emptyName.points[1].next.emplace_back("");

    // "b2" begins with the existing "b", so a comparison that stops early would accept it.
    NavRouteRecord prefix = plain;
    prefix.points[0].next.emplace_back("b2");

    // "a" exists but is a plain point, which gives another message than a name found nowhere, as
    // "z" below.
    NavRouteRecord toPlainPoint = plain;
    toPlainPoint.points[1].attack.emplace_back("a");

    NavRouteRecord attackToNowhere = plain;
    attackToNowhere.points[0].attack.emplace_back("z");

    NavRouteRecord attackPointsNext = plain;
    attackPointsNext.attackPoints[0].next.emplace_back("c");

    // b's fault is expected, so the links of points are checked before those of attack points.
    NavRouteRecord twoFaults = plain;
    twoFaults.points[1].next.emplace_back("first");
    twoFaults.attackPoints[0].next.emplace_back("second");

    NavRouteRecord otherRoute = plain;  // names are a route's own
    otherRoute.id = 3;
    otherRoute.points = {PointRecord("c", {"a"})};
    // The copied x would still link to b, which route 3 lacks; without it c's link is the sole
    // fault.
    otherRoute.attackPoints.clear();

    struct Case {
        const char* name;
        std::vector<NavRouteRecord> routes;
        std::string fault;
    };
    // Chain(7, 300, "p0") closes into a loop, and the last point of Chain(8, 1000, "p999") links
    // to itself. Route 9 then names p999, which route 8 has, so names kept from a longer route
    // before it would hide the fault.
    const Case cases[] = {
        {"points and attack points linked", {plain}, ""},
        {"a name both a point and an attack point", {both}, ""},
        {"an empty name linked where a point has it", {emptyName}, ""},
        {"an empty name linked where none has it",
         {[&] {
             NavRouteRecord route = plain;
             route.points[0].next.emplace_back("");
             return route;
         }()},
         "forest route 2 point a: no point \"\""},
        {"a name a point's name only starts", {prefix}, "forest route 2 point a: no point \"b2\""},
        {"an attack link to a plain point",
         {toPlainPoint},
         "forest route 2 point b: \"a\" is no attack point"},
        {"an attack link to no point", {attackToNowhere}, "forest route 2 point a: no point \"z\""},
        {"an attack point's link to no point", {attackPointsNext}, "forest route 2 point x: no point \"c\""},
        {"the first fault is the one named", {twoFaults}, "forest route 2 point b: no point \"first\""},
        {"a name of another route", {plain, otherRoute}, "forest route 3 point c: no point \"a\""},
        {"a long route linked through", {Chain(7, 300, "p0")}, ""},
        {"a long route's last link to no point",
         {Chain(7, 300, "p300")},
         "forest route 7 point p299: no point \"p300\""},
        {"a long route after a short one",
         {plain, Chain(8, 1000, "p999"), Chain(9, 3, "p999")},
         "forest route 9 point p2: no point \"p999\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FaultOf(c.routes), c.fault);
    }
}

}  // namespace
}  // namespace enemytest
