/*
 * Supplies the setup screens' texts in the language that `setLanguage` stores in the shared hub.
 * The getters hand their versions to `choose`, which looks the language up at each call. A change
 * therefore shows in texts fetched afterwards, while strings already handed out stay as they were.
 */
#include "game/btplay/ZemBluetoothManager.h"

namespace quarro {

void ZemBluetoothManager::setLanguage(std::string_view code) {
    SetupLanguage& language = sharedBluetoothManager().lang_;
    // Resetting first keeps an unknown code from leaving the previous language in place: "fr"
    // after "ko" gives English. The codes are compared whole, with case.
    language = SetupLanguage::English;
    if (code == "ko" || code == "ko_KR") language = SetupLanguage::Korean;
    if (code == "ru") language = SetupLanguage::Russian;
}

// The versions are told apart only by position, so a new text must keep the order Korean, Russian,
// English.
std::string ZemBluetoothManager::choose(std::string_view korean, std::string_view russian, std::string_view english) {
    const SetupLanguage language = sharedBluetoothManager().lang_;
    if (language == SetupLanguage::Korean) return std::string(korean);
    return std::string(language == SetupLanguage::Russian ? russian : english);
}

std::string ZemBluetoothManager::getNameText() {
    return choose("이름을 입력하세요.", "Введите свое имя.", "Enter your name.");
}

std::string ZemBluetoothManager::getHostText() {
    return choose("방 만들기", "Владелец", "Host");
}

std::string ZemBluetoothManager::getGuestText() {
    return choose("방 입장", "Посетителей", "Guest");
}

std::string ZemBluetoothManager::getStartText() {
    return choose("게임 시작", "Hачать", "Start");
}

std::string ZemBluetoothManager::getBanishText() {
    return choose("정말로 플레이어를 추방 합니까? - ", "Вы действительно хотите, чтобы избавиться от игрока? - ",
                  "Do you really want to get rid of a player? - ");
}

std::string ZemBluetoothManager::getDisconnectText() {
    return choose("정말로 블루투스 연결을 끊겠습니까?", "Вы действительно хотите, чтобы закрыть соединение Bluetooth?",
                  "Do you really want to close the bluetooth connection?");
}

std::string ZemBluetoothManager::getSelectServerText() {
    return choose("방을 선택하세요.", "Выберите владелец.", "Select a host.");
}

std::string ZemBluetoothManager::getHelpText() {
    constexpr std::string_view english =
        "If you have any problem connecting devices, please turn off and on the Bluetooth";
    // English stands in the Russian place too, so this text has two versions and not three.
    return choose("블루투스 연결이 잘 되지 않을 때에는 블루투스를 껐다 켜고 다시 시도해 보세요.", english, english);
}

} // namespace quarro
