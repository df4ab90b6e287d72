#pragma once

#include <QString>

#include <map>
#include <memory>
#include <utility>

// The cells of a rectangular block of a table, such as a block of pasted or dropped cells: the
// block's first and last cell and the cells it holds, ordered by row and then column. A
// position without a cell is empty.
class VnCellStore
{
public:
    // (first coordinate, second coordinate): row and column of the table.
    using Position = std::pair<int, int>;

    struct Cell;

    // The check a cell may carry: a cell that it accepts is passed over by the code that reads
    // the block, like a position without a cell.
    class Validator
    {
    public:
        virtual ~Validator() = default;
        virtual bool Accepts(const Cell& cell) const = 0;
    };

    struct Cell
    {
        // The kind of content; its meaning is the table's.
        int kind = 0;
        std::shared_ptr<const Validator> validator;
        QString text;
    };

    VnCellStore() = default;
    VnCellStore(Position first, Position last) : mFirst(first), mLast(last) {}

    Position First() const { return mFirst; }
    Position Last() const { return mLast; }

    // The cell at a position; null when there is none.
    const Cell* CellAt(Position position) const
    {
        const auto it = mCells.find(position);
        return it == mCells.end() ? nullptr : &it->second;
    }
    // The text of the cell at a position; empty when there is none.
    QString Text(Position position) const
    {
        const Cell* cell = CellAt(position);
        return cell ? cell->text : QString();
    }
    void SetCell(Position position, Cell cell) { mCells[position] = std::move(cell); }

private:
    Position mFirst{0, 0};
    Position mLast{-1, -1};
    std::map<Position, Cell> mCells;
};
