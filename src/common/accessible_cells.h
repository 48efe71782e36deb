#pragma once
// A grid whose cells show less than they mean (a month's days show only
// their number) is read cell by cell with names of its own: a screen reader
// that moves to a cell says the cell's full name.
#include <QModelIndex>
#include <QString>
#include <functional>

class QAccessibleInterface;
class QObject;
class QTableView;

// Called once, before anything asks for the grid's accessibility; the
// naming function is asked afresh each time a cell is read.
void nameTableCells(QTableView* grid, std::function<QString(const QModelIndex&)> cellName);

// The grid's interface for Qt's accessibility, if it was named so; none
// for any other object (asked by installAccessibleInterfaces' factory).
QAccessibleInterface* namedCellsInterface(QObject* object);
