/*
 * Checks that newGuidText gives braced registry-form GUIDs with upper-case hex digits and that
 * 1000 of them are all distinct. It also checks that isGuidText refuses the same form in lower
 * case.
 */
#include "core/base/Guid.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

TEST(Guid, RegistryFormFromARandomSource)
{
    const std::regex form(R"(^\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\}$)");
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) { // more than one stock of random bytes
        const std::string g = rh::newGuidText();
        EXPECT_TRUE(std::regex_match(g, form)) << g;
        EXPECT_TRUE(rh::isGuidText(g));
        seen.insert(g);
    }
    // All 1000 texts must differ.
    EXPECT_EQ(seen.size(), 1000u);
    EXPECT_FALSE(rh::isGuidText("{1b4e28ba-2fa1-11d2-883f-0016d3cca427}"));
}
