#pragma once
// The two sheets: "Globale Parameter" (settings file) and "Projektspezifische Parameter"
// (the open project's directory substitutions).
#include "gui/dialogs/settings/GlobalPages.h"
#include "gui/dialogs/settings/ParamSheet.h"

#include <functional>

class CProjektData;

namespace rh {

class CPageParamVerz;

class CSheetParam : public ParamSheet {
    Q_OBJECT
public:
    struct Hooks {
        VlcFacts vlc;
        std::function<void(int)> engineChosen; // Play written: 0 system, 1 VLC
    };
    // `columns`: the list's column table (Spalten writes the ticks into it).
    CSheetParam(Profile& settings, ColumnLayout& columns, const Hooks& hooks, QWidget* parent);

    CPageParamAllg* general() const { return m_general; }
    CPageParamCol* columns() const { return m_columns; }
    CPageParamUser* userFields() const { return m_user; }
    CPageParamMP3* mp3() const { return m_mp3; }
    CPageParamPlay* play() const { return m_play; }

private:
    CPageParamAllg* m_general;
    CPageParamUser* m_user;
    CPageParamCol* m_columns;
    CPageParamMP3* m_mp3;
    CPageParamPlay* m_play;
};

class CSheetParamProjekt : public ParamSheet {
    Q_OBJECT
public:
    // `written` runs after the substitutions were written (the document is then modified).
    CSheetParamProjekt(const QString& projectPath, CProjektData& params, std::function<void()> written, QWidget* parent);
    CPageParamVerz* directories() const { return m_page; }

private:
    CPageParamVerz* m_page;
};

} // namespace rh
