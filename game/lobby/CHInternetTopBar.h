#pragma once

#include "engine/scene/Layer.h"
#include "engine/widgets/Label.h"
#include "game/Util/Prelude.h"

namespace quarro {

/// The player's nickname, kings and points at the top of the main screen. It also fetches the kings that have
/// come back with time.
class CHInternetTopBar : public Layer {
public:
    CHInternetTopBar();
    static Ref<CHInternetTopBar> create() { return make<CHInternetTopBar>(); }

    void setNick(std::string_view nick) { nickLabel_->setText(nick); }
    void setCoin(int kings);
    void setPoint(int points) { pointLabel_->setText(std::to_string(points)); }

protected:
    void update(Duration sinceLastUpdate) override;
    Duration restAfterUpdate() const override { return redrawInterval - elapsed_; }

private:
    static constexpr Duration redrawInterval = 1s;

    void fetchKingsIfDue();

    Label* nickLabel_;
    Label* coinLabel_;
    Label* pointLabel_;
    Duration elapsed_{};               ///< Since the kings and points were last redrawn.
    std::int64_t lastRefreshTime_ = 0; ///< In the server's seconds.
};

} // namespace quarro
