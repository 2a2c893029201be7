#pragma once

#include "game/app/kit/ModalLayer.h"
#include "game/app/kit/SelectionList.h"

namespace quarro {

/// Lets the user pick one of several texts. The caller adds it over another popup; either button closes it.
class CHTextListPopup : public ModalLayer {
public:
    /// Hears the index of the marked row, or `SelectionList::noSelection`, when the user confirms.
    using Handler = std::function<void(int)>;

    CHTextListPopup(std::vector<std::string> rows, Handler onPicked);
    static Ref<CHTextListPopup> create() { return createWithData({}, nullptr); }
    static Ref<CHTextListPopup> createWithData(std::vector<std::string> rows, Handler onPicked);

    void setTitle(std::string_view text) { title_->setText(text); }
    void setYesLabel(std::string_view text) { yesCaption_->setText(text); }

private:
    Label* title_;
    Label* yesCaption_;
};

} // namespace quarro
