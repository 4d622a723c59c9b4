// The main window's parameter commands: "Globale Parameter..." and "Projektspezifische Parameter...".
#include "gui/frame/MainFrame.h"

#include "core/base/CommandIds.h"
#include "core/catalogue/SettingsFile.h"
#include "gui/dialogs/settings/ParameterSheets.h"
#include "gui/form/TextView.h"
#include "gui/listview/MyListView.h"
#include "player/PlayerHub.h"
#include "player/VlcLibrary.h"

#include <QSplitter>

namespace rh {

void MainFrame::buildSettingsCommands()
{
    addHandler(cmd::GlobalParameters, [this] { showGlobalParameters(); });
    addHandler(cmd::ProjectParameters, [this] { showProjectParameters(); });
}

// Builds the global sheet. The VLC folder, version and compiler fields are filled only when the
// hub reports VLC as bound.
CSheetParam* MainFrame::makeGlobalParameterSheet()
{
    CSheetParam::Hooks hooks;
    hooks.vlc.bound = m_playerHub->vlcBound();
    if (hooks.vlc.bound) {
        const VlcLibrary& vlc = VlcLibrary::shared();
        hooks.vlc.folder = QString::fromStdString(vlc.folder());
        hooks.vlc.version = QString::fromStdString(vlc.version());
        hooks.vlc.compiler = QString::fromStdString(vlc.compiler());
    }
    // Choosing an engine on the sheet applies it to the hub immediately.
    hooks.engineChosen = [this](int value) { m_playerHub->applySetting(value); };
    auto* sheet = new CSheetParam(settings(), m_list->columns(), hooks, this);
    // Columns and user fields take effect in the open list and form at once.
    sheet->setAfterWrite([this] {
        m_list->rebuildColumns();
        const int before = m_form->extraSplitterHeight();
        m_form->applyUserFieldSettings();
        if (m_form->extraSplitterHeight() != before) {
            QList<int> sizes = m_splitter->sizes();
            // The first splitter pane absorbs the form's height change: 40 before and 70 after
            // adds 30 to sizes[0].
            sizes[0] += m_form->extraSplitterHeight() - before;
            m_splitter->setSizes(sizes);
        }
    });
    return sheet;
}

void MainFrame::showGlobalParameters()
{
    // The unique_ptr destroys the sheet as soon as exec() returns.
    std::unique_ptr<CSheetParam> sheet(makeGlobalParameterSheet());
    sheet->exec();
}

CSheetParamProjekt* MainFrame::makeProjectParameterSheet()
{
    // The project sheet edits the document's parameters. Its callback marks both the document and
    // the window as modified.
    return new CSheetParamProjekt(QString::fromStdString(m_document.pathName()), m_document.parameters(),
                                  [this] {
                                      m_document.setModified(true);
                                      setWindowModified(true);
                                  },
                                  this);
}

void MainFrame::showProjectParameters()
{
    std::unique_ptr<CSheetParamProjekt> sheet(makeProjectParameterSheet());
    sheet->exec();
}

} // namespace rh
