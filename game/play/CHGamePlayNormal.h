#pragma once

#include "game/play/CHGamePlay.h"

namespace quarro {

/// Two players at one device that lies flat between them. What belongs to the second faces the top edge.
class CHGamePlayNormal final : public CHGamePlay {
public:
    static Ref<CHGamePlayNormal> create() { return make<CHGamePlayNormal>(); }
    static Ref<Scene> createScene() { return createSceneWithSoo({}); }
    /// Resumes a game after these moves.
    static Ref<Scene> createSceneWithSoo(const Array<CHSoo>& moves);

private:
    void onEnter() override;
    void setUp() override;
    void createAlarmClock() override;
    void createNameLabel() override;
    void showClocks(std::string_view mine, std::string_view other) override;

    void undoFunc() override { undoFuncFor2Play(); }
    void onDrawMenuPressed() override;
    void drawFunc() override { gameDrawAggree(); }

    Label* topClockLabel_ = nullptr;
    Label* topSubClockLabel_ = nullptr;
};

} // namespace quarro
