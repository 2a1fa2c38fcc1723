#pragma once
// The tree designer's ten tool images, by index: 0 new group, 1 new check item, 2 new radio item,
// 3 remove, 4 move up, 5 move down, 6 load items, 7 save items, 8 ignore clicks, 9 spelling options.

#include <QIcon>

class QWidget;

// Drawn in the style of `widget`; an empty icon for an index out of range.
QIcon DesignerToolImage(int index, const QWidget& widget);
