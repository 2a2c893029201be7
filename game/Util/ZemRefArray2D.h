#pragma once

#include <algorithm>

#include "game/Util/Prelude.h"
#include "game/Util/ZemAssert.h"

namespace quarro {

/// A fixed grid that keeps its objects alive. An empty cell reads as null.
/// Each index outside the grid is logged; nothing is stored there, and it reads as null.
template <class T> class ZemRefArray2D : public Object {
public:
    ZemRefArray2D(int rows, int cols) : rows_(rows), cols_(cols), cells_(rows * cols) {}
    static Ref<ZemRefArray2D> create(int rows, int cols) { return make<ZemRefArray2D>(rows, cols); }

    T* getObjectAt(int i, int j) const {
        const bool rowInside = ZEM_ASSERT(0 <= i && i < rows_);
        const bool columnInside = ZEM_ASSERT(0 <= j && j < cols_);
        return rowInside && columnInside ? cells_[i * cols_ + j].get() : nullptr;
    }

    void setObjectAt(int i, int j, T* object) {
        const bool rowInside = ZEM_ASSERT(0 <= i && i < rows_);
        const bool columnInside = ZEM_ASSERT(0 <= j && j < cols_);
        if (!rowInside || !columnInside) return;
        cells_[i * cols_ + j] = object;
    }

    void clear() { std::ranges::fill(cells_, nullptr); }

private:
    int rows_;
    int cols_;
    Array<T> cells_;
};

} // namespace quarro
