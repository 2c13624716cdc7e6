/*
 * Pushes a wait cursor onto Qt's override stack on construction; the destructor pops it only if
 * one was pushed.
 */
#include "update/WaitCursorScope.h"

#include <QCursor>
#include <QGuiApplication>

WaitCursorScope::WaitCursorScope()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_shown = true;
    }
}

WaitCursorScope::~WaitCursorScope()
{
    if (m_shown) {
        QGuiApplication::restoreOverrideCursor();
    }
}
