#pragma once
// The search dialog on a small document with its own settings file, and the controls a test
// reaches by name.
#include "gui/dialogs/search/DlgSearch.h"

#include "core/document/doc_fakes.h"
#include "gui/GuiTestSupport.h"

#include "core/search/SearchHistory.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace rhtest {

class SearchDialogTest : public ::testing::Test, public DocFixture {
protected:
    // Opens the dialog (not modal, so a test can click through it) on the current state.
    CDlgSearch& open()
    {
        context.rowCount = doc.displayedCount();
        context.selectedCount = static_cast<int>(list.selected.size());
        dialog = std::make_unique<CDlgSearch>(criteria, history, context);
        dialog->show();
        return *dialog;
    }

    template <typename T = QWidget>
    T* find(const char* name) const
    {
        T* w = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit* edit(const char* name) const { return find<QLineEdit>(name); }
    QCheckBox* check(const char* name) const { return find<QCheckBox>(name); }
    QRadioButton* radio(const char* name) const { return find<QRadioButton>(name); }
    QComboBox* combo(const char* name) const { return find<QComboBox>(name); }
    QPushButton* button(const char* name) const { return find<QPushButton>(name); }
    std::string text(const char* name) const { return edit(name)->text().toStdString(); }

    // Selects the entry with that text in a drop-down list.
    void choose(const char* name, const QString& entry) const
    {
        QComboBox* c = combo(name);
        const int i = c->findText(entry);
        ASSERT_GE(i, 0) << entry.toStdString();
        c->setCurrentIndex(i);
    }

    ScopedSettings settings;
    rh::SearchCriteria criteria;
    rh::SearchHistory history;
    rh::SearchDialogContext context;
    std::unique_ptr<CDlgSearch> dialog;
};

// Once the history menu is open, hands it to `act`.
inline void whenMenuOpens(std::function<void(QMenu*)> act, int triesLeft = 200)
{
    QTimer::singleShot(10, [act, triesLeft] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            act(menu);
        else if (triesLeft > 0)
            whenMenuOpens(act, triesLeft - 1);
    });
}

} // namespace rhtest
