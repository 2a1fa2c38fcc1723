/*
 * Pushes the wait cursor onto Qt's override cursor stack on construction and pops it on
 * destruction.
 */
#include "support/widgets/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>

TBusyCursor::TBusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

TBusyCursor::~TBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
