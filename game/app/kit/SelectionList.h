#pragma once

#include "engine/widgets/TableView.h"
#include "game/app/kit/Look.h"

namespace quarro {

/// The scrolling list on a popup's panel: rows of text, of which a tap marks one. It places itself.
class SelectionList : public Node, private TableDataSource, private TableDelegate {
public:
    static constexpr int noSelection = -1;

    SelectionList();
    static Ref<SelectionList> create() { return make<SelectionList>(); }

    const std::vector<std::string>& rows() const { return rows_; }
    /// Also clears the selection.
    void setRows(std::vector<std::string> rows);
    int selectedIndex() const { return selected_; }

private:
    int rowCount() const override { return static_cast<int>(rows_.size()); }
    Size rowSize(int row) const override;
    void fillCell(TableCell& cell, int row) override;
    void onRowTapped(TableCell& cell) override;

    std::vector<std::string> rows_;
    int selected_ = noSelection;
    TableView* table_;
};

} // namespace quarro
