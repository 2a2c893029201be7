#pragma once

#include <span>

#include "engine/widgets/TableView.h"
#include "game/btplay/ZemBluetoothManager.h"
#include "game/btplay/setup/BTPopupLayer.h"

namespace quarro {

/// Shows the hub's players. A row's button takes that player off the link: a host may do so to anyone, a guest
/// only to itself. It is a child of the setup screen.
class BTClientListLayer final : public Layer, private TableDataSource, private BTPopupDelegate {
public:
    BTClientListLayer();
    static Ref<BTClientListLayer> create() { return make<BTClientListLayer>(); }

    /// A separator in the name becomes a blank.
    void addClient(std::string name, std::string address, kTagType type, std::string version);
    void removeClient(std::string_view name, std::string_view address);
    void setClientVersion(std::string_view address, std::string version);
    /// Leaves a block of the link as it is.
    void clearList();

    /// Name, address, type and version of every player, each followed by the separator.
    static std::string makeCodeClientList();
    /// Replaces the players by those in the fields of such a text.
    void readCodeClientList(std::span<const std::string> fields);
    /// A guest that has picked a host shows these, dimmed, until the host's players come. Emptying the list ends
    /// that, and so do no players.
    void expectPlayers(std::vector<BTClientInfo> players);

private:
    /// The hub's players, or those expected while there are none.
    const std::vector<BTClientInfo>& shownPlayers() const;
    int rowCount() const override;
    Size rowSize(int /*row*/) const override { return {978, 256}; }
    void fillCell(TableCell& cell, int row) override;
    void buildCell(TableCell& cell);

    void banishPressed(MenuItem* button);
    void onCancel(Node* /*button*/) override {}
    void onOK(Node* button) override;

    TableView* table_;
    std::vector<BTClientInfo> expected_;
};

} // namespace quarro
