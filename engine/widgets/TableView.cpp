/*
 * Shows a column of rows through a small set of cells that are lent to the rows in view. A reload
 * measures every row and notes its depth; scrollTo then takes cells back from rows that have left,
 * has the source fill cells for rows that have come in, and places them and the scroll bar. Drags,
 * the wheel and reloads all go through it. A touch that stays within the tolerance is reported to
 * the delegate as a tap.
 */
#include "engine/widgets/TableView.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// A touch that strays further than this is a drag, and no longer a tap.
constexpr float tapTolerance = 24;
constexpr float scrollBarWidth = 8;
constexpr Color scrollBarColor{128, 128, 128, 150};

} // namespace

TableView::TableView(Size size, TableDataSource& source, TableDelegate* delegate, Order order)
    : source_(source), delegate_(delegate), order_(order),
      scrollBar_(addChild(ColorLayer::create(scrollBarColor, {}), 1)) {
    setSize(size);
    clipChildren();
    setTouchListener({
        .began = [this](Point point) { return beginTouch(point); },
        .moved = [this](Point point) { moveTouch(point); },
        .ended = [this](Point point) { endTouch(point); },
        .swallows = true,
    });
}

Ref<TableView> TableView::create(Size size, TableDataSource& source, TableDelegate* delegate, Order order) {
    return make<TableView>(size, source, delegate, order);
}

void TableView::reloadData() {
    const int count = source_.rowCount();
    rows_.resize(count);
    contentHeight_ = 0;
    for (int place = 0; place < count; ++place) {
        // From the bottom up, the last row comes first: of three rows, places 0, 1 and 2 hold rows
        // 2, 1 and 0.
        const int row = order_ == Order::TopDown ? place : count - 1 - place;
        const Size size = source_.rowSize(row);
        contentHeight_ += size.height;
        // The height is already added, so the depth marks the row's lower edge: heights of 40 and
        // 60 give depths of 40 and 100.
        rows_[row] = {size, contentHeight_};
    }
    // Freeing every cell makes scrollTo fill them all again, and leaves none with a row beyond the
    // new count.
    for (TableCell* cell : cells_) cell->row_ = TableCell::noRow;
    scrollTo(offset_);
}

TableCell* TableView::cellAt(int row) const {
    const auto cell = std::ranges::find(cells_, row, &TableCell::row);
    // Free cells carry -1 as their row, so without the check a search for -1 would return one of
    // them.
    return row < 0 || cell == cells_.end() ? nullptr : *cell;
}

Rect TableView::frameOf(const Row& row) const {
    // In a view 300 high with an offset of 50, a row of depth 100 has its bottom at 250.
    return {{0, size().height + offset_ - row.depth}, row.size};
}

void TableView::scrollTo(float offset) {
    // Content shorter than the view has an upper bound of 0, so it cannot scroll.
    offset_ = std::clamp(offset, 0.0F, std::max(0.0F, contentHeight_ - size().height));
    const auto inView = [this](int row) { return !frameOf(rows_[row]).intersection({{}, size()}).isEmpty(); };

    // Cells are taken back before others are handed out, so a row that comes in can reuse the cell
    // of one that has just left.
    for (TableCell* cell : cells_) {
        if (cell->row_ != TableCell::noRow && !inView(cell->row_)) cell->row_ = TableCell::noRow;
    }
    for (int row = 0; row < std::ssize(rows_); ++row) {
        if (!inView(row)) continue;
        TableCell* cell = cellAt(row);
        // A row that stays in view keeps its cell and is only moved, without asking the source
        // again.
        if (!cell) {
            cell = freeCell();
            cell->row_ = row;
            cell->setSize(rows_[row].size);
            source_.fillCell(*cell, row);
        }
        cell->setPosition(frameOf(rows_[row]).origin);
    }
    for (TableCell* cell : cells_) cell->setVisible(cell->row_ != TableCell::noRow);
    placeScrollBar();
}

TableCell* TableView::freeCell() {
    const auto cell = std::ranges::find(cells_, TableCell::noRow, &TableCell::row);
    return cell != cells_.end() ? *cell : cells_.emplace_back(addChild(TableCell::create()));
}

void TableView::placeScrollBar() {
    const auto [width, height] = size();
    scrollBar_->setVisible(touchEnabled_ && contentHeight_ > height);
    if (!scrollBar_->isVisible()) return;
    // A view of 300 on content of 1200 gives 0.25 and a bar 75 high. It stands at 225, the top,
    // for an offset of 0, and at 0 for the largest offset, 900.
    const float ratio = height / contentHeight_;
    scrollBar_->setSize({scrollBarWidth, height * ratio});
    scrollBar_->setPosition({width - 2 * scrollBarWidth, height - (offset_ + height) * ratio});
}

bool TableView::onScroll(float distance) {
    if (touchEnabled_) scrollTo(offset_ + distance);
    return touchEnabled_;
}

bool TableView::beginTouch(Point point) {
    dragging_ = false;
    lastTouch_ = toLocal(point);
    return touchEnabled_ && isShown();
}

void TableView::moveTouch(Point point) {
    const Point step = toLocal(point) - lastTouch_;
    // Until the tolerance is passed, lastTouch_ stays where the touch began. Small steps therefore
    // add up, and the first scroll makes up the whole distance.
    dragging_ = dragging_ || std::hypot(step.x, step.y) > tapTolerance;
    if (!dragging_) return;
    lastTouch_ = lastTouch_ + step;
    scrollTo(offset_ + step.y);
}

void TableView::endTouch(Point point) {
    moveTouch(point);
    if (dragging_ || !delegate_ || !isShown()) return;
    for (TableCell* cell : cells_) {
        // The visibility check comes first because scrollTo hides cells without a row, whose -1
        // must not be used as an index.
        if (cell->isVisible() && frameOf(rows_[cell->row_]).contains(lastTouch_)) return delegate_->onRowTapped(*cell);
    }
}

} // namespace engine
