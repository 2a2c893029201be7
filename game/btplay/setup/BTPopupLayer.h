#pragma once

#include "engine/widgets/Label.h"
#include "engine/widgets/Menu.h"
#include "game/app/kit/ModalLayer.h"

namespace quarro {

/// Hears the answer, with the node that the question was about.
class BTPopupDelegate {
public:
    virtual void onCancel(Node* target) = 0;
    virtual void onOK(Node* target) = 0;

protected:
    ~BTPopupDelegate() = default;
};

/// The setup screens' modal question, with "OK" and "Cancel" in every language. Either closes it.
class BTPopupLayer final : public ModalLayer {
public:
    BTPopupLayer();
    static Ref<BTPopupLayer> create() { return make<BTPopupLayer>(); }
    static Ref<Scene> scene() { return Scene::create(create()); }
    /// The delegate and the target must outlive the popup.
    static void show(Node& parent, BTPopupDelegate* delegate, std::string_view question, Node* target);

    void setDelegate(BTPopupDelegate* delegate) { delegate_ = delegate; }
    void setText(std::string_view question) { question_->setText(question); }

private:
    enum class Button { Cancel, OK };

    void menuPressed(MenuItem* button);
    void menuExecute(MenuItem* button);

    BTPopupDelegate* delegate_ = nullptr;
    Node* targetNode_ = nullptr;
    Label* question_ = nullptr;
};

} // namespace quarro
