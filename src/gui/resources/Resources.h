#pragma once
// The program's own pictures and pages, compiled into the program (rillenhof.qrc).
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace rh {

// Registers the resources of this library; safe to call more than once.
void initGuiResources();

// A picture of the button bitmaps by resource number (":/rillenhof/bitmaps/<id>.svg");
// null when there is none.
QPixmap bitmapResource(int id, const QSize& size = QSize(16, 16));
bool hasBitmapResource(int id);

// One of our icons (":/rillenhof/icons/<name>.svg"); the desktop's icon theme is asked
// first when `themeName` is given.
QIcon ownIcon(const QString& name, const QString& themeName = {});

// The program icon.
QIcon programIcon();

} // namespace rh
