#pragma once

#include "engine/widgets/TableView.h"
#include "game/app/kit/Look.h"
#include "game/net/wire/Json.h"

namespace quarro {

/// The scrolling list in the middle of a lobby screen, with a card for each record. It places itself. It keeps its own
/// records, so a tap always means the one that the player sees.
template <class Record> class CardList : public Node, private TableDataSource, private TableDelegate {
public:
    using CardMaker = std::function<Ref<Node>(const Record&)>;
    using TapHandler = std::function<void(const Record&)>;

    CardList(float cardHeight, CardMaker makeCard, TapHandler onTap)
        : rowSize_{screenSize.width, cardHeight + cardGap}, makeCard_(std::move(makeCard)), onTap_(std::move(onTap)),
          table_(place(TableView::create({screenSize.width, 1200}, *this, this, TableView::Order::TopDown), {0, 300})) {
    }
    static Ref<CardList> create(float cardHeight, CardMaker makeCard, TapHandler onTap) {
        return make<CardList>(cardHeight, std::move(makeCard), std::move(onTap));
    }

    void show(std::vector<Record> records) {
        records_ = std::move(records);
        table_->reloadData();
    }

    /// Shows the elements of a server's list, leaving out those that `read` refuses. What is no list changes nothing.
    void show(const Json& list, std::optional<Record> (*read)(const Json&)) {
        if (!list.isArray()) return;
        std::vector<Record> records;
        for (const Json& element : list.elements()) {
            if (auto record = read(element)) records.push_back(std::move(*record));
        }
        show(std::move(records));
    }

private:
    static constexpr float cardGap = 20;

    int rowCount() const override { return static_cast<int>(records_.size()); }
    Size rowSize(int /*row*/) const override { return rowSize_; }

    void fillCell(TableCell& cell, int row) override {
        cell.removeAllChildren();
        cell.place(makeCard_(records_[row]), rowSize_.centre());
    }

    // A copy, since the handler may replace the records.
    void onRowTapped(TableCell& cell) override { onTap_(Record(records_[cell.row()])); }

    Size rowSize_;
    CardMaker makeCard_;
    TapHandler onTap_;
    std::vector<Record> records_;
    TableView* table_;
};

} // namespace quarro
