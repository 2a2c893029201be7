/*
 * Shows rows of text in a table and remembers which one was tapped. The table asks for cells
 * through `fillCell` and reports taps through `onRowTapped`; `selected_` is the truth about the
 * mark, and the cells merely mirror it.
 */
#include "game/app/kit/SelectionList.h"

namespace quarro {
namespace {

constexpr Size listSize{900, 600};
constexpr Size cellSize{900, 150};

enum class RowTag { View = 120, Mark = 122, Text = 123 };

/// What a cell shows, around its own origin so that it pulses about the middle of the row.
class RowView final : public Node {
public:
    // Finds the cell's view by its tag and adds one only if there is none, so a cell that is
    // filled again keeps a single view.
    static RowView& of(TableCell& cell) {
        auto* view = cell.childByTag<RowView>(RowTag::View);
        return view ? *view : *cell.addChild(make<RowView>(), 0, RowTag::View);
    }

    RowView()
        : mark_(addChild(makeSprite(ResourceImageTag::SelectedRow), 0, RowTag::Mark)),
          label_(addChild(makeLabel("", 48, colors::black), 0, RowTag::Text)) {
        setPosition(cellSize.centre());
        label_->setMaxWidth(660); // Clear of the ornament on the mark.
    }

    void setText(std::string_view text) { label_->setText(text); }
    void setMarked(bool marked) { mark_->setVisible(marked); }

    void pulse() {
        // A second tap may come during the 200 ms of a pulse. The scales are absolute, so the new
        // pulse still ends at 1.
        stopAllActions();
        runAction(actions::sequence(actions::scaleTo(100ms, 1.1F), actions::scaleTo(100ms, 1)));
    }

private:
    Sprite* mark_;
    Label* label_;
};

} // namespace

SelectionList::SelectionList()
    : table_(place(TableView::create(listSize, *this, this, TableView::Order::TopDown), {90, 710})) {}

void SelectionList::setRows(std::vector<std::string> rows) {
    rows_ = std::move(rows);
    // Reset before the reload, because `fillCell` compares each row with it and an old index would
    // mark a row of the new list.
    selected_ = noSelection;
    table_->reloadData();
}

Size SelectionList::rowSize(int /*row*/) const {
    return cellSize;
}

void SelectionList::fillCell(TableCell& cell, int row) {
    RowView& view = RowView::of(cell);
    view.setText(rows_[static_cast<std::size_t>(row)]);
    view.setMarked(row == selected_);
}

void SelectionList::onRowTapped(TableCell& cell) {
    // The marked row may have no cell at the moment. Then there is nothing to unmark, and
    // `fillCell` sets the mark correctly when the row gets a cell again.
    if (TableCell* marked = selected_ == noSelection ? nullptr : table_->cellAt(selected_)) {
        RowView::of(*marked).setMarked(false);
    }
    selected_ = cell.row();
    RowView::of(cell).setMarked(true);
    RowView::of(cell).pulse();
}

} // namespace quarro
