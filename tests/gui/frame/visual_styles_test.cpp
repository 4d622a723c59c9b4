// Every look of "Anwendungsdarstellung" keeps text readable and disabled entries grey.
#include "gui/frame/VisualStyles.h"
#include "gui/form/FrameCountEdit.h"
#include "gui/widgets/BasisDialog.h"

#include "gui/GuiTestSupport.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// WCAG's relative luminance and contrast ratio.
double luminance(const QColor& c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class VisualStylesTest : public ::testing::TestWithParam<int> {
protected:
    ~VisualStylesTest() override { rh::VisualStyles::apply(0); }
    rhtest::ScopedSettings settings;
};

TEST_P(VisualStylesTest, TextIsReadableAndDisabledTextIsGrey)
{
    rh::VisualStyles::apply(GetParam());
    const QPalette p = QApplication::palette();
    EXPECT_GE(contrast(p.color(QPalette::WindowText), p.color(QPalette::Window)), 4.5);
    EXPECT_GE(contrast(p.color(QPalette::Text), p.color(QPalette::Base)), 4.5);
    EXPECT_GE(contrast(p.color(QPalette::ButtonText), p.color(QPalette::Button)), 4.5);
    EXPECT_GE(contrast(p.color(QPalette::HighlightedText), p.color(QPalette::Highlight)), 3.0);
    // Disabled text stands back from the enabled text but stays visible.
    const double enabled = contrast(p.color(QPalette::Active, QPalette::WindowText), p.color(QPalette::Window));
    const double disabled = contrast(p.color(QPalette::Disabled, QPalette::WindowText), p.color(QPalette::Window));
    EXPECT_LT(disabled, enabled * 0.75);
    EXPECT_GE(disabled, 1.5);

    // A dialog's edit fields and the frame-count warning.
    CBasisDialog dialog;
    const QPalette edits = dialog.palette();
    EXPECT_GE(contrast(edits.color(QPalette::Text), edits.color(QPalette::Base)), 4.5);
    const bool dark = p.color(QPalette::Window).lightness() < 128;
    EXPECT_EQ(edits.color(QPalette::Base) == QColor(Qt::white), !dark);

    // The warning of a frame count at the limit (7 by default) paints its own readable text.
    CFrameCountEdit count(&dialog);
    count.setText("12");
    count.resize(80, 24);
    count.grab();
    EXPECT_EQ(count.palette().color(QPalette::Base), CFrameCountEdit::warningColour());
    EXPECT_GE(contrast(count.palette().color(QPalette::Text), CFrameCountEdit::warningColour()), 4.5);
}

std::vector<int> allLooks()
{
    std::vector<int> ids;
    for (const rh::VisualStyle& s : rh::VisualStyles::all())
        ids.push_back(s.id);
    return ids;
}

INSTANTIATE_TEST_SUITE_P(EveryLook, VisualStylesTest, ::testing::ValuesIn(allLooks()));

} // namespace
