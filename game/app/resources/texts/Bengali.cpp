/*
 * Holds the Bengali texts as one column, which columnOf fills at compile time by writing each text
 * at the index of its id. The order of the rows is therefore free, and if an id came twice, the
 * later row would win. Ids without a row, such as Ok or InternetGame, stay empty.
 */
#include "game/app/resources/texts/TextColumn.h"

namespace quarro::texts {

using enum textRegion;

// The included header declares this extern, without which a const at namespace scope would be
// invisible to the table of columns. Being constinit, it is filled before any code runs at
// startup.
constinit const TextColumn bengali = columnOf({
    {Player1, "খেলোয়াড় ১"},
    {Player2, "খেলোয়াড় ২"},
    {Yes, "হ্যাঁ"},
    {No, "না"},
    {Exit, "প্রস্থান"},
    {Thanks, "ধন্যবাদ"},
    {Invitation, "আমন্ত্রণ"},
    {Title, "Quarro"},
    {OfflineGame, "অফলাইন খেলা"},
    {BluetoothGame, "ব্লুটুথ খেলা"},
    {Language, "ভাষা"},
    {Style, "শৈলী"},
    {GameSettings, "খেলার সেটিংস"},
    {TimeLimit, "সময়সীমা"},
    {Minutes15, "১৫মি"},
    {Minutes30, "৩০মি"},
    {Minutes60, "৬০মি"},
    {Indefinite, "সীমাহীন"},
    {HideLegalMoves, "বৈধ চাল লুকান"},
    {Undo, "চাল ফেরত"},
    {Draw, "ড্র"},
    {Save, "সংরক্ষণ"},
    {ExitGame, "প্রস্থান"},
    {LetterNotAvailable, "এই অক্ষর ব্যবহার করা যাবে না।"},
    {FileExists, "এই নামে ফাইল আছে। সেটি বদলে দিতে চান?"},
    {SaveFile, "সংরক্ষণ"},
    {Cancel, "বাতিল"},
    {FileSaved, "ফাইলটি সংরক্ষণ করা হয়েছে।"},
    {Review, "পর্যালোচনা"},
    {Open, "খুলুন"},
    {Delete, "মুছুন"},
    {CannotResume, "এই অবস্থা থেকে খেলা আবার শুরু করা যাবে না।"},
    {AskResumeBluetooth, "ব্লুটুথ খেলা আবার শুরু করুন। খেলা চালিয়ে যেতে আপনাকে হোস্ট হতে হবে।"},
    {List, "তালিকা"},
    {More, "আরও"},
    {Less, "কম"},
    {ResumeOffline, "অফলাইনে\nচালিয়ে যান"},
    {ResumeBluetooth, "ব্লুটুথে\nচালিয়ে যান"},
    {FileVersionUnreadable, "ত্রুটি - ফাইলের এই সংস্করণ পড়া যাচ্ছে না।"},
    {AskDeleteFile, "এই ফাইলটি মুছে ফেলা হবে।"},
    {WhiteInCheck, "সাদার রাজা কিস্তিতে আছে"},
    {DrawAgreement, "ড্র - পারস্পরিক সম্মতি"},
    {FileNotSaved, "ত্রুটি - এই ফাইলটি সংরক্ষণ করা যাচ্ছে না।"},
    {FileNotDeleted, "ত্রুটি - এই ফাইলটি মুছে ফেলা যাচ্ছে না।"},
});

} // namespace quarro::texts
