// TEMPORARY: renders the dialogs to /tmp/shots (removed again).
#include "gui/dialogs/audio/DlgReadAudiofiles.h"
#include "gui/dialogs/catalogue/DlgDeleteConfirm.h"
#include "gui/dialogs/catalogue/DlgSubProjects.h"
#include "gui/dialogs/ordering/DlgSort.h"
#include "DialogTestSupport.h"
#include "core/catalogue/doc_fakes.h"
#include "gui/GuiTestSupport.h"
#include "core/catalogue/ColumnLayout.h"
#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Shows the widget and can shrink it to its minimum size hint. It then runs pending events, so
// layout and painting are done before grab() captures the widget, saves the capture as a PNG under
// the given name, and prints the real and minimum sizes.
void shoot(QWidget& w, const char* name, bool smallest = false)
{
    w.show();
    if (smallest)
        w.resize(w.minimumSizeHint());
    QCoreApplication::processEvents();
    w.grab().save(QStringLiteral("/tmp/shots/%1.png").arg(name));
    printf("%s: %dx%d min %dx%d\n", name, w.width(), w.height(), w.minimumSizeHint().width(), w.minimumSizeHint().height());
}
}

TEST(Shots, All)
{
    // Skipped unless RILLENHOF_SHOTS is set, so normal test runs write no pictures.
    if (qEnvironmentVariableIsEmpty("RILLENHOF_SHOTS"))
        GTEST_SKIP();
    rhtest::ScopedSettings settings;
    {
        // The same confirmation dialog twice, once with its last flag false and once true.
        CDlgDeleteConfirm a(12, "Sammlung.rhof", false);
        shoot(a, "delete-keep");
        CDlgDeleteConfirm b(12, "Sammlung.rhof", true);
        shoot(b, "delete-files");
    }
    {
        CDlgSubProjects d("Haupt.rhof", {"rock.rhof", "jazz.rhof", "klassik.rhof"}, "/home/anna/Musik/Projekte");
        shoot(d, "subprojects");
        shoot(d, "subprojects-min", true);
        // A very long folder path, to see how the dialog lays out text that does not fit.
        CDlgSubProjects e("Haupt.rhof", {"rock.rhof"}, "/home/anna/Musik/Projekte/Sammlungen/Schallplatten-und-Kassetten/Alles_was_ich_habe");
        shoot(e, "subprojects-longpath");
    }
    {
        // Three stored keys with directions, so the sort dialog opens with filled rows.
        rh::settings().set(rh::key::kSortSortNr1, "2;3;6");
        rh::settings().set(rh::key::kSortSortRichtung1, "1;1;0");
        rh::ColumnLayout layout;
        layout.load(rh::settings());
        CDlgSort d(rh::sortColumnChoices(layout, rh::settings()));
        shoot(d, "sort");
    }
    {
        rhtest::TempDir music;
        std::filesystem::create_directories(music.path() / "Jazz");
        for (int i = 0; i < 12; ++i)
            music.write("Jazz/Stück " + std::to_string(i) + ".mid", "MThd");
        rhtest::DocFixture f;
        f.add(music.file("Jazz/Stück 1.mid"));
        CDlgReadAudiofiles d(f.doc, f.errors);
        shoot(d, "read-empty");
        d.folderEdit()->setText(QString::fromStdString(music.str()));
        // The spy is connected before scan(), so a finish signal sent during the call is still
        // counted; waitUntil then waits for it.
        QSignalSpy done(&d, &CDlgReadAudiofiles::scanFinished);
        d.scan();
        rhtest::waitUntil([&] { return done.count() > 0; });
        shoot(d, "read-scanned");
        shoot(d, "read-min", true);
    }
}
