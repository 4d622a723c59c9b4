/*
 * Builds the two concrete sheets. The global sheet has five pages that share one Profile; the
 * project sheet has a single directory page. The column page reads the user-field switches through
 * a lambda each time it asks. That lambda reads the user page's unwritten values, so ticks set on
 * UserFelder show on Spalten without writing first.
 */
#include "gui/dialogs/settings/ParameterSheets.h"

#include "core/base/StringTable.h"
#include "gui/dialogs/settings/ProjectPages.h"

#include <QTabWidget>

namespace rh {
namespace {

QString text(int id)
{
    return QString::fromStdString(std::string(loadString(id)));
}

} // namespace

CSheetParam::CSheetParam(Profile& settings, ColumnLayout& columns, const Hooks& hooks, QWidget* parent)
    : ParamSheet(text(300), parent)
{
    m_general = new CPageParamAllg(settings, this);
    m_user = new CPageParamUser(settings, this);
    // The lambda reads m_user only when called; m_user is created on the line above.
    m_columns = new CPageParamCol(columns, settings, [this] { return m_user->values().use; }, this);
    m_mp3 = new CPageParamMP3(settings, this);
    m_play = new CPageParamPlay(settings, hooks.vlc, hooks.engineChosen, this);
    // The tab order differs from the construction order: Spalten comes before UserFelder.
    addPage(m_general, QStringLiteral("Allgemein"));
    addPage(m_columns, QStringLiteral("Spalten"));
    addPage(m_user, QStringLiteral("UserFelder"));
    addPage(m_mp3, QStringLiteral("MP3"));
    addPage(m_play, QStringLiteral("Play"));
    resize(560, 480);
}

CSheetParamProjekt::CSheetParamProjekt(const QString& projectPath, CProjektData& params, std::function<void()> written,
                                       QWidget* parent)
    : ParamSheet(QString::fromStdString(rh::tr(324, projectPath.toStdString())), parent),
      m_page(new CPageParamVerz(params, std::move(written), this))
{
    addPage(m_page, QStringLiteral("Verzeichnisse"));
    resize(620, 400);
}

} // namespace rh
