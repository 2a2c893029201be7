#pragma once

#include "engine/scene/Layer.h"

namespace engine {

class TableView;

/// One row's view, placed by its bottom-left corner. The table sizes it, and reuses it for other rows.
class TableCell : public Node {
public:
    static Ref<TableCell> create() { return make<TableCell>(); }
    int row() const { return row_; }

private:
    friend class TableView;
    static constexpr int noRow = -1;
    int row_ = noRow;
};

class TableDataSource {
public:
    virtual int rowCount() const = 0;
    virtual Size rowSize(int row) const = 0;
    /// Makes `cell` show `row`. A new cell has no children; a reused one has those of its last row.
    virtual void fillCell(TableCell& cell, int row) = 0;

protected:
    ~TableDataSource() = default;
};

class TableDelegate {
public:
    virtual void onRowTapped(TableCell& cell) = 0;

protected:
    ~TableDelegate() = default;
};

/// A column of rows that scrolls by drag and by wheel. Rows that do not fill the view sit at its top.
class TableView : public Layer {
public:
    enum class Order { BottomUp, TopDown };

    /// The source and the delegate must outlive the table. It is empty until it is first reloaded.
    TableView(Size size, TableDataSource& source, TableDelegate* delegate, Order order);
    static Ref<TableView> create(Size size, TableDataSource& source, TableDelegate* delegate = nullptr,
                                 Order order = Order::BottomUp);

    /// Asks the source for everything again. The view stays as far from the top as it was, if it can.
    void reloadData();
    /// Null while the row is out of view.
    TableCell* cellAt(int row) const;
    /// Switched off, the table neither scrolls nor reports taps. Buttons in its rows still work.
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }

protected:
    bool onScroll(float distance) override;

private:
    struct Row {
        Size size;
        float depth; ///< From the top of the first row shown to the bottom of this one.
    };

    void scrollTo(float offset);
    Rect frameOf(const Row& row) const;
    TableCell* freeCell();
    void placeScrollBar();

    bool beginTouch(Point point);
    void moveTouch(Point point);
    void endTouch(Point point);

    TableDataSource& source_;
    TableDelegate* delegate_;
    Order order_;
    std::vector<Row> rows_;
    std::vector<TableCell*> cells_; ///< All that were ever made; those without a row are hidden.
    Node* scrollBar_;
    float contentHeight_ = 0;
    float offset_ = 0; ///< How much of the content lies above the view.
    bool touchEnabled_ = true;
    bool dragging_ = false;
    Point lastTouch_;
};

} // namespace engine
