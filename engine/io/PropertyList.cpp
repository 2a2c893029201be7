/*
 * Converts between a flat map of strings and the XML of a property list, with a pugixml tree in
 * between. Loading and saving go through the files functions, whose failures are passed on to the
 * caller. Types are lost on the way: an integer is read as its text and written back as a string
 * element.
 */
#include "engine/io/PropertyList.h"

#include <sstream>

#include <pugixml.hpp>

#include "engine/core/Utf8.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

/// `text` without the characters that XML cannot hold even as references.
std::string xmlText(std::string_view text) {
    // Decoding also turns invalid UTF-8 into U+FFFD, so the result can always be encoded.
    std::u32string characters = utf8::decode(text);
    std::erase_if(characters,
                  [](char32_t c) { return (c < U' ' && c != U'\t' && c != U'\n') || c == 0xFFFE || c == 0xFFFF; });
    return utf8::encode(characters);
}

} // namespace

std::optional<PropertyList> readPropertyList(const std::filesystem::path& file) {
    const auto content = files::read(file);
    pugi::xml_document document;
    // pugixml drops text of white space alone by default; this option keeps it where it is an
    // element's only content, so a value of one space survives.
    constexpr unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    if (!content || !document.load_buffer(content->data(), content->size(), options)) return std::nullopt;

    const pugi::xml_node dictionary = document.child("plist").child("dict");
    if (!dictionary) return std::nullopt;

    PropertyList list;
    for (const pugi::xml_node key : dictionary.children("key")) {
        // A value belongs to its key by position only. After a last key without a value this is a
        // null node, whose empty name matches no type below.
        const pugi::xml_node value = key.next_sibling();
        const std::string_view type = value.name();
        if (type == "string" || type == "integer" || type == "real") list[key.text().get()] = value.text().get();
    }
    return list;
}

bool writePropertyList(const std::filesystem::path& file, const PropertyList& list) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = document.append_child("plist");
    root.append_attribute("version") = "1.0";

    pugi::xml_node dictionary = root.append_child("dict");
    for (const auto& [key, value] : list) {
        dictionary.append_child("key").text() = xmlText(key).c_str();
        dictionary.append_child("string").text() = xmlText(value).c_str();
    }

    std::ostringstream xml;
    document.save(xml);
    return files::replace(file, xml.str());
}

} // namespace engine
