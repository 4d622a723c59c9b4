// The stored choices of the tags dialog: "Bereinigen" removes frames for good and never comes
// back ticked from an earlier session; the field ticks do.
#include "core/catalogue/Profile.h"
#include "core/tagwrite/TagWriteSettings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(TagWriteSettings, StripIsNeverTakenOverFromAnEarlierSession)
{
    rhtest::TempDir dir;
    rh::Profile profile(dir.file("Rillenhof.ini"));
    rh::TagWriteSettings chosen;
    chosen.fields.set(static_cast<size_t>(rh::TagWriteField::Album));
    chosen.strip = true;
    chosen.autoClose = false;
    rh::saveTagWriteSettings(profile, chosen);

    const rh::TagWriteSettings next = rh::loadTagWriteSettings(profile);
    EXPECT_FALSE(next.strip);
    EXPECT_TRUE(next.fields.test(static_cast<size_t>(rh::TagWriteField::Album)));
    EXPECT_FALSE(next.fields.test(static_cast<size_t>(rh::TagWriteField::Titel)));
    EXPECT_FALSE(next.autoClose);
}

} // namespace
