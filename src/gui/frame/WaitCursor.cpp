/*
 * A counter for the whole process lets nested CMyWaitCursor objects set and restore only one
 * override cursor; restore() replaces the top override while any is alive.
 */
#include "gui/frame/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
int g_nesting = 0;
}

CMyWaitCursor::CMyWaitCursor()
{
    if (g_nesting++ == 0)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

CMyWaitCursor::~CMyWaitCursor()
{
    if (--g_nesting == 0)
        QGuiApplication::restoreOverrideCursor();
}

void CMyWaitCursor::restore()
{
    if (g_nesting > 0)
        QGuiApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
}

int CMyWaitCursor::nesting()
{
    return g_nesting;
}
