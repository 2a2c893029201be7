/*
 * Keeps the grid in one flat vector, row after row, so that a cell lies at row * cols_ + column.
 * Reading and writing test both indices before they touch the vector.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "game/Util/Prelude.h"
#include "game/Util/ZemAssert.h"

namespace quarro {

/// A fixed grid of integers. Each index outside it is logged; nothing is stored there, and it reads as 0.
class ZemIntArray2D : public Object {
public:
    ZemIntArray2D(int rows, int cols) : rows_(rows), cols_(cols), cells_(rows * cols) {}
    static Ref<ZemIntArray2D> create(int rows, int cols) { return make<ZemIntArray2D>(rows, cols); }

    int getElementAt(int row, int column) const {
        const bool rowInside = ZEM_ASSERT(0 <= row && row < rows_);
        // The flat index alone would not catch a bad column: in a grid 3 wide, (0, 3) is cell 3,
        // which belongs to (1, 0). Two bad indices log two lines.
        const bool columnInside = ZEM_ASSERT(0 <= column && column < cols_);
        return rowInside && columnInside ? cells_[row * cols_ + column] : 0;
    }

    void setElementAt(int row, int column, int value) {
        const bool rowInside = ZEM_ASSERT(0 <= row && row < rows_);
        const bool columnInside = ZEM_ASSERT(0 <= column && column < cols_);
        if (!rowInside || !columnInside) return;
        cells_[row * cols_ + column] = value;
    }

    void clear() { std::ranges::fill(cells_, 0); }

private:
    int rows_;
    int cols_;
    std::vector<int> cells_;
};

} // namespace quarro
