#pragma once
// The pages of "Globale Parameter": Allgemein, Spalten, UserFelder, MP3 and Play.
#include "core/app/ParameterPages.h"
#include "gui/dialogs/settings/ParamPage.h"

#include <array>
#include <functional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace rh {

class Profile;

class CPageParamAllg : public ParamPage {
    Q_OBJECT
public:
    CPageParamAllg(Profile& settings, QWidget* parent = nullptr);
    QCheckBox* box(int id) const;
    void write() override;

private:
    void take();
    Profile& m_settings;
    GeneralPage m_values;
    std::array<QCheckBox*, 14> m_boxes {};
};

class CPageParamUser : public ParamPage {
    Q_OBJECT
public:
    CPageParamUser(Profile& settings, QWidget* parent = nullptr);
    const UserFieldsPage& values() const { return m_values; }
    QCheckBox* useBox(int field) const { return m_use[static_cast<size_t>(field)]; }
    QLineEdit* textEdit(int field) const { return m_text[static_cast<size_t>(field)]; }
    QLineEdit* widthEdit(int field) const { return m_width[static_cast<size_t>(field)]; }
    QString check(QWidget** field) override;
    void write() override;

private:
    Profile& m_settings;
    UserFieldsPage m_values;
    std::array<QCheckBox*, 3> m_use {};
    std::array<QLineEdit*, 3> m_text {};
    std::array<QLineEdit*, 3> m_width {};
};

class CPageParamCol : public ParamPage {
    Q_OBJECT
public:
    // `users`: the user-field switches as the sheet has them now (the UserFelder page).
    CPageParamCol(ColumnLayout& layout, Profile& settings, std::function<std::array<bool, 3>()> users,
                  QWidget* parent = nullptr);
    QListWidget* list() const { return m_list; }
    // Lists the offered columns with their ticks (kept across visits of other pages).
    void activated() override;
    void write() override;

private:
    ColumnLayout& m_layout;
    Profile& m_settings;
    std::function<std::array<bool, 3>()> m_users;
    std::array<bool, ColumnLayout::kColumns> m_ticks {};
    QListWidget* m_list;
    bool m_filling = false;
};

class CPageParamMP3 : public ParamPage {
    Q_OBJECT
public:
    CPageParamMP3(Profile& settings, QWidget* parent = nullptr);
    QLineEdit* frameEdit() const { return m_frames; }
    QString check(QWidget** field) override;
    void write() override;

private:
    Profile& m_settings;
    QLineEdit* m_frames;
};

// What the Play page shows of libVLC.
struct VlcFacts {
    bool bound = false;
    QString folder, version, compiler;
};

class CPageParamPlay : public ParamPage {
    Q_OBJECT
public:
    // `chosen` gets the stored value after writing (the main window's engine follows it).
    CPageParamPlay(Profile& settings, const VlcFacts& vlc, std::function<void(int)> chosen, QWidget* parent = nullptr);
    QRadioButton* systemRadio() const { return m_system; }
    QRadioButton* vlcRadio() const { return m_vlc; }
    void write() override;

private:
    Profile& m_settings;
    std::function<void(int)> m_chosen;
    QRadioButton* m_system;
    QRadioButton* m_vlc;
};

} // namespace rh
