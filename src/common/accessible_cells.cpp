/*
 * Gives a screen reader a name for each cell of a QTableView. nameTableCells stores a naming
 * function for each grid in a static hash and removes it when the grid is destroyed;
 * namedCellsInterface builds a NamedCellTable only for a grid that has one. The table numbers its
 * children as a grid of model rows plus one by model columns plus one, with the header row and
 * column first. It creates a NamedCell for a number the first time that number is asked for,
 * registers it with QAccessible for an id, and deletes them all when the table goes. Each cell
 * keeps only a guarded grid pointer, a row and a column, so its name, rect and state are read
 * live.
 */
#include "common/accessible_cells.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>

namespace {

using CellName = std::function<QString(const QModelIndex&)>;

QHash<const QObject*, CellName>& cellNames()
{
    // A function-local static, built on first use and keyed by the grid's address.
    static QHash<const QObject*, CellName> names;
    return names;
}

// One cell of the grid, by its row and column; read live, so that a grid
// that shows another month reads its new days.
class NamedCell : public QAccessibleInterface {
public:
    NamedCell(QTableView* grid, int row, int column)
        : m_grid(grid)
        , m_row(row)
        , m_column(column)
    {
    }

    // The QPointer becomes null when the grid is destroyed, and the index is invalid once the
    // model no longer has this row and column.
    bool isValid() const override { return m_grid && index().isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_grid.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::Cell; }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return {};
        const auto found = cellNames().constFind(m_grid.data());
        // The grid's naming function is called with the live index; a grid without an entry gives
        // an empty name.
        return found == cellNames().constEnd() ? QString() : (*found)(index());
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect cell = m_grid->visualRect(index());
        // visualRect is in viewport coordinates, so it is mapped to global screen coordinates,
        // keeping its size.
        return QRect(m_grid->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid() || !m_grid->isVisible()) {
            s.invisible = true;
            return s;
        }
        // A blank cell outside the month holds no day to choose.
        if (text(QAccessible::Name).isEmpty())
            return s;
        s.focusable = true;
        s.selectable = true;
        const bool current = m_grid->currentIndex() == index();
        s.focused = current && m_grid->hasFocus();
        s.selected = m_grid->selectionModel() && m_grid->selectionModel()->isSelected(index());
        return s;
    }

private:
    // Built on every call, so after a model change a cell reads whatever now sits at its row and
    // column.
    QModelIndex index() const { return m_grid && m_grid->model() ? m_grid->model()->index(m_row, m_column) : QModelIndex(); }

    QPointer<QTableView> m_grid;
    int m_row;
    int m_column;
};

// The grid with its cells as children, numbered as the view numbers them
// in its focus events: a row and a column for the headers first.
class NamedCellTable : public QAccessibleWidget {
public:
    explicit NamedCellTable(QTableView* grid)
        : QAccessibleWidget(grid, QAccessible::Table)
    {
    }

    ~NamedCellTable() override
    {
        // The ids registered in child are deleted here, as nothing else holds them.
        for (const QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override
    {
        const QAbstractItemModel* model = grid()->model();
        // One more row and one more column for the headers; for example, 6 rows and 7 columns give
        // 7 × 8 = 56 children.
        return model ? (model->rowCount() + 1) * (model->columnCount() + 1) : 0;
    }

    QAccessibleInterface* child(int at) const override
    {
        const QAbstractItemModel* model = grid()->model();
        if (!model || at < 0 || at >= childCount())
            return nullptr;
        const int columns = model->columnCount() + 1;
        // With 7 model columns, columns is 8: child 17 gives row 17 / 8 − 1 = 1 and column 17 % 8
        // − 1 = 0, while child 3 gives row −1, a header.
        const int row = at / columns - 1;
        const int column = at % columns - 1;
        if (row < 0 || column < 0)
            return nullptr; // the headers, which the grid does not show
        auto found = m_cells.constFind(at);
        if (found != m_cells.constEnd())
            return QAccessible::accessibleInterface(*found);
        auto* cell = new NamedCell(grid(), row, column);
        // Cached by number, so repeated queries for the same child return the same interface and
        // id.
        m_cells.insert(at, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Only cells already created can be found; any other child gives −1.
        for (auto it = m_cells.constBegin(); it != m_cells.constEnd(); ++it) {
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key();
        }
        return -1;
    }

    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex current = grid()->currentIndex();
        if (!grid()->hasFocus() || !current.isValid())
            return nullptr;
        // The inverse of child's numbering: the current cell (1, 0) with 7 columns gives 2 × 8 + 0
        // + 1 = 17.
        return child((current.row() + 1) * (grid()->model()->columnCount() + 1) + current.column() + 1);
    }

private:
    QTableView* grid() const { return static_cast<QTableView*>(widget()); }

    mutable QHash<int, QAccessible::Id> m_cells;
};

} // namespace

void nameTableCells(QTableView* grid, std::function<QString(const QModelIndex&)> cellName)
{
    cellNames().insert(grid, std::move(cellName));
    // Removed on destruction, so that a later object at the same address does not pick up this
    // grid's naming function.
    QObject::connect(grid, &QObject::destroyed, [grid] { cellNames().remove(grid); });
}

QAccessibleInterface* namedCellsInterface(QObject* object)
{
    auto* grid = qobject_cast<QTableView*>(object);
    // Only a grid with a registered naming function gets the named-cells table; any other object
    // gets nullptr.
    return grid && cellNames().contains(grid) ? new NamedCellTable(grid) : nullptr;
}
