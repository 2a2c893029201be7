#pragma once

#include "engine/widgets/TableView.h"
#include "game/Util/Prelude.h"

namespace quarro {

/// A host that the guest's search has found.
struct BTServerInfo {
    std::string serverName;
    std::string serverAddress;
};

/// The hosts that a guest may join, one row for each address. It is a child of the setup screen.
class BTServerListLayer final : public Layer, private TableDataSource, private TableDelegate {
public:
    BTServerListLayer();
    static Ref<BTServerListLayer> create() { return make<BTServerListLayer>(); }

    /// A host that is listed keeps the name it was first reported with.
    void addServer(std::string name, std::string address);
    void removeServer(std::string_view address);
    void clearList();

private:
    int rowCount() const override { return static_cast<int>(serverArray_.size()); }
    Size rowSize(int /*row*/) const override { return {900, 186}; }
    void fillCell(TableCell& cell, int row) override;
    void onRowTapped(TableCell& cell) override;
    void menuExecute(int row);
    void close();

    std::vector<BTServerInfo> serverArray_;
    TableView* table_ = nullptr;
};

} // namespace quarro
