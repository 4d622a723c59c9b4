/*
 * Finds the compiled-in pictures by number and the icons by name under ":/rillenhof/". Every
 * lookup first registers the resource file, and only the first call does so.
 */
#include "gui/resources/Resources.h"

#include <QFile>
#include <QIcon>

// Q_INIT_RESOURCE must stand outside any namespace.
static void initRillenhofQrc()
{
    Q_INIT_RESOURCE(rillenhof);
}

namespace rh {

void initGuiResources()
{
    // The static's initialiser runs initRillenhofQrc on the first call only; C++ makes that
    // initialisation thread-safe.
    static const bool done = (initRillenhofQrc(), true);
    (void)done;
}

namespace {

QString bitmapPath(int id)
{
    return QStringLiteral(":/rillenhof/bitmaps/%1.svg").arg(id);
}

} // namespace

bool hasBitmapResource(int id)
{
    initGuiResources();
    return QFile::exists(bitmapPath(id));
}

QPixmap bitmapResource(int id, const QSize& size)
{
    if (!hasBitmapResource(id))
        return {};
    return QIcon(bitmapPath(id)).pixmap(size);
}

QIcon ownIcon(const QString& name, const QString& themeName)
{
    initGuiResources();
    const QIcon own(QStringLiteral(":/rillenhof/icons/%1.svg").arg(name));
    // A theme icon is preferred, with our own as its fallback.
    return themeName.isEmpty() ? own : QIcon::fromTheme(themeName, own);
}

QIcon programIcon()
{
    return ownIcon(QStringLiteral("rillenhof"));
}

} // namespace rh
