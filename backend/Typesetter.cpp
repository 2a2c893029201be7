#include "backend/Typesetter.h"

#include <algorithm>
#include <cmath>

#include "backend/Raster.h"

namespace backend {
namespace {

using Layout = engine::Handle<PangoLayout, g_object_unref>;

constexpr const char* defaultFont = "Noto Sans, NanumBarunGothic, Noto Sans Bengali, sans-serif";
/// Every text is set at this one size and drawn as scaled outlines. Fonts are then looked up and loaded once,
/// and a line breaks at the same word in a window of any size.
constexpr int referenceSize = 64 * PANGO_SCALE;
constexpr int lineHeight = referenceSize * 5 / 4;
/// Of a text longer than any screen, the rest is not drawn.
constexpr float largestRaster = 16384;

class Text final : public RasterPicture {
public:
    Text(Layout layout, float unit) : layout_(std::move(layout)), unit_(unit) {
        PangoRectangle logical;
        pango_layout_get_extents(layout_.get(), nullptr, &logical);
        const int wrapWidth = pango_layout_get_width(layout_.get());
        size_ = {static_cast<float>(wrapWidth > 0 ? wrapWidth : logical.width) * unit,
                 static_cast<float>(logical.height) * unit};
    }

    engine::Size size() const override { return size_; }

    engine::Caret caretAfter(std::size_t characters) const override {
        const char* text = pango_layout_get_text(layout_.get());
        const auto count = static_cast<std::size_t>(g_utf8_strlen(text, -1));
        if (count == 0) return {};
        const std::size_t after = std::min(characters, count);
        // The leading edge of a grapheme, then its trailing one, which lies on the left of one written right to left.
        PangoRectangle grapheme;
        const char* beside = g_utf8_offset_to_pointer(text, static_cast<glong>(after == 0 ? 0 : after - 1));
        pango_layout_index_to_pos(layout_.get(), static_cast<int>(beside - text), &grapheme);
        const int x = after == 0 ? grapheme.x : grapheme.x + grapheme.width;
        return {static_cast<float>(x) * unit_, grapheme.width < 0};
    }

private:
    Raster rasterize(float pixelsPerUnit) const override {
        // Room for the parts of glyphs that reach beyond their line.
        const float margin = std::ceil(referenceSize * unit_ * pixelsPerUnit / 6);
        const engine::Size pixels{size_.width * pixelsPerUnit, size_.height * pixelsPerUnit};
        const auto withMargins = [margin](float length) {
            return static_cast<int>(std::min(std::ceil(length) + 2 * margin, largestRaster));
        };
        Surface mask(
            cairo_image_surface_create(CAIRO_FORMAT_A8, withMargins(pixels.width), withMargins(pixels.height)));

        const Context context(cairo_create(mask.get()));
        const double scale = PANGO_SCALE * unit_ * pixelsPerUnit;
        // A baseline between two rows of pixels would blur the foot of every letter.
        const double baseline = pango_units_to_double(pango_layout_get_baseline(layout_.get())) * scale;
        cairo_translate(context.get(), margin, margin + std::round(baseline) - baseline);
        cairo_scale(context.get(), scale, scale);
        pango_cairo_layout_path(context.get(), layout_.get());
        cairo_fill(context.get());
        return {std::move(mask), {{margin, margin}, pixels}};
    }

    Layout layout_;
    float unit_; ///< Design units to one of Pango's.
    engine::Size size_;
};

bool isHangul(gunichar character) {
    return g_unichar_get_script(character) == G_UNICODE_SCRIPT_HANGUL;
}

/// Line breaking lets a line end between any two Hangul syllables, but Korean breaks at spaces. A word that holds
/// Hangul is kept whole on its line, unless it alone is longer than the line.
void keepKoreanWordsWhole(PangoContext* context, const PangoFontDescription* font, const std::string& text, int width,
                          PangoAttrList* attributes) {
    // Stepping by characters would run past the end of a text cut off inside one. Pango lays such a text out as it can.
    if (g_utf8_validate(text.c_str(), -1, nullptr) == FALSE) return;
    Layout word;
    const auto fits = [&](const char* start, const char* end) {
        if (!word) {
            word.reset(pango_layout_new(context));
            pango_layout_set_font_description(word.get(), font);
        }
        pango_layout_set_text(word.get(), start, static_cast<int>(end - start));
        PangoRectangle logical;
        pango_layout_get_extents(word.get(), nullptr, &logical);
        return logical.width <= width;
    };
    for (const char* start = text.c_str(); *start != '\0';) {
        const char* end = start;
        bool korean = false;
        while (*end != '\0') {
            const gunichar character = g_utf8_get_char(end);
            if (g_unichar_isspace(character)) break;
            korean = korean || isHangul(character);
            end = g_utf8_next_char(end);
        }
        if (korean && fits(start, end)) {
            PangoAttribute* whole = pango_attr_allow_breaks_new(FALSE);
            whole->start_index = static_cast<guint>(start - text.c_str());
            whole->end_index = static_cast<guint>(end - text.c_str());
            pango_attr_list_insert(attributes, whole);
        }
        start = *end == '\0' ? end : g_utf8_next_char(end);
    }
}

PangoAlignment toPango(engine::TextAlign align) {
    switch (align) {
    case engine::TextAlign::Left: return PANGO_ALIGN_LEFT;
    case engine::TextAlign::Centre: return PANGO_ALIGN_CENTER;
    }
    return PANGO_ALIGN_LEFT;
}

} // namespace

Typesetter::Typesetter() : context_(pango_font_map_create_context(pango_cairo_font_map_get_default())) {
    const engine::Handle<cairo_font_options_t, cairo_font_options_destroy> options(cairo_font_options_create());
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context_.get(), options.get());
    pango_context_set_round_glyph_positions(context_.get(), FALSE);
    // Every language of the game reads left to right. A line that begins with a name in Arabic or Hebrew letters
    // still does, where Pango would turn it to the direction of its first letter.
    pango_context_set_base_dir(context_.get(), PANGO_DIRECTION_LTR);
}

engine::PicturePtr Typesetter::layOut(const std::string& text, const engine::TextStyle& style) const {
    const engine::Handle<PangoFontDescription, pango_font_description_free> font(pango_font_description_new());
    pango_font_description_set_family(font.get(), style.font.empty() ? defaultFont : style.font.c_str());
    pango_font_description_set_absolute_size(font.get(), referenceSize);

    const engine::Handle<PangoAttrList, pango_attr_list_unref> attributes(pango_attr_list_new());
    pango_attr_list_insert(attributes.get(), pango_attr_line_height_new_absolute(lineHeight));
    pango_attr_list_insert(attributes.get(), pango_attr_insert_hyphens_new(FALSE));
    const float unit = style.fontSize / referenceSize;
    const int width = style.wrapWidth > 0 ? static_cast<int>(style.wrapWidth / unit) : 0;
    if (width > 0) keepKoreanWordsWhole(context_.get(), font.get(), text, width, attributes.get());

    Layout layout(pango_layout_new(context_.get()));
    pango_layout_set_font_description(layout.get(), font.get());
    pango_layout_set_auto_dir(layout.get(), FALSE);
    pango_layout_set_attributes(layout.get(), attributes.get());
    pango_layout_set_alignment(layout.get(), toPango(style.align));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    if (width > 0) pango_layout_set_width(layout.get(), width);
    pango_layout_set_text(layout.get(), text.c_str(), -1);
    return std::make_shared<Text>(std::move(layout), unit);
}

} // namespace backend
