/*
 * Lays out a string in its rectangle and emits a quad per glyph, with an optional shadow and
 * caret. Populate calls Layout, which keeps its result until the text, a layout setting, the font
 * or the rectangle changes. AddGlyphs, AddCaret and LinkAt all read that stored layout, whose
 * coordinates are relative to origin_. Colours are applied while the quads are written, so
 * changing one costs no new layout.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/font_atlas.h"
#include "engine/ui/content_fields.h"
#include "engine/ui/ui_mesh_writer.h"

namespace engine::ui {
namespace {

constexpr std::array<NamedValue<render::TextAlignment>, 3> kAlignments = {{
    {"left", render::TextAlignment::Left},
    {"center", render::TextAlignment::Center},
    {"right", render::TextAlignment::Right},
}};
constexpr std::array<NamedValue<render::TextVerticalAlignment>, 3> kVerticalAlignments = {{
    {"top", render::TextVerticalAlignment::Top},
    {"middle", render::TextVerticalAlignment::Middle},
    {"bottom", render::TextVerticalAlignment::Bottom},
}};

// Slack for float noise when deciding whether a layout fits its rectangle.
constexpr float kFitSlack = 0.5f;

// A text that overshoots by up to half a unit on either axis still counts as fitting.
bool Fits(const render::TextLayout& layout, const UiRect& rect) {
  return layout.width() <= rect.size.x + kFitSlack && layout.height() <= rect.size.y + kFitSlack;
}

}  // namespace

// What this list leaves out, the stored layout included, starts from its default, so a copy lays
// its text out for itself.
Text::Text(const Text& other)
    : Graphic(other),
      text(other.text),
      fontSize(other.fontSize),
      alignment(other.alignment),
      verticalAlignment(other.verticalAlignment),
      lineSpacing(other.lineSpacing),
      wrap(other.wrap),
      bestFit(other.bestFit),
      minSize(other.minSize),
      maxSize(other.maxSize),
      outlineWidth(other.outlineWidth),
      outlineColor(other.outlineColor),
      shadowColor(other.shadowColor),
      shadowOffset(other.shadowOffset),
      richText(other.richText),
      caretColor(other.caretColor) {}

// Holds the inputs of the layout apart from the string, which Layout compares separately. A new
// field that affects the layout must be added here, or changing it leaves the old glyphs on
// screen. The font is compared by address only.
Text::Key Text::CurrentKey(const render::FontAtlas& font, const UiRect& rect) const {
  Key k;
  k.richText = richText;
  k.fontSize = fontSize;
  k.alignment = static_cast<int>(alignment);
  k.verticalAlignment = static_cast<int>(verticalAlignment);
  k.lineSpacing = lineSpacing;
  k.wrap = wrap;
  k.bestFit = bestFit;
  k.minSize = minSize;
  k.maxSize = maxSize;
  k.outlineWidth = outlineWidth;
  k.rect = rect;
  k.font = &font;
  return k;
}

render::TextStyle Text::StyleAt(float size, const UiRect& rect) const {
  render::TextStyle style;
  style.size = size;
  style.alignment = alignment;
  style.verticalAlignment = verticalAlignment;
  style.lineSpacing = lineSpacing;
  // A width of 0 stands for no wrapping, so a wrapped text in a collapsed rectangle gets at least
  // 1 to keep the two cases apart.
  style.wrapWidth = wrap ? std::max(rect.size.x, 1.0f) : 0.0f;
  style.outlineWidth = outlineWidth;
  return style;
}

// The point that layout coordinates are measured from: the rectangle's edge or centre on each
// axis, by alignment. For a rectangle from (0, 0) to (200, 100), left and top give (0, 100), as y
// points up.
glm::vec2 Text::Origin(const UiRect& rect) const {
  glm::vec2 o = rect.center();
  if (alignment == render::TextAlignment::Left)
    o.x = rect.min.x;
  if (alignment == render::TextAlignment::Right)
    o.x = rect.max().x;
  if (verticalAlignment == render::TextVerticalAlignment::Top)
    o.y = rect.max().y;
  if (verticalAlignment == render::TextVerticalAlignment::Bottom)
    o.y = rect.min.y;
  return o;
}

const render::TextLayout& Text::Layout(const render::FontAtlas& font, const UiRect& rect) {
  // Content and code write the fields directly, so every input is compared.
  const Key key = CurrentKey(font, rect);
  if (laidOut_ && key_ == key && laidText_ == text)
    return layout_;
  key_ = key;
  laidText_ = text;
  laidOut_ = true;
  parsed_ = ParseRichText(text, richText);
  origin_ = Origin(rect);
  if (!bestFit) {
    resolvedSize_ = fontSize;
    layout_ = render::LayoutText(font, parsed_.plain, StyleAt(fontSize, rect));
    return layout_;
  }
  // The largest whole size that fits, by bisection between the limits.
  int low = static_cast<int>(std::ceil(std::max(1.0f, std::min(minSize, maxSize))));
  // Rounding the lower limit up and the upper one down keeps the size inside both. Limits of 12.2
  // and 12.8 give 13 and 12, and the next line then settles on 13.
  int high = static_cast<int>(std::floor(std::max(minSize, maxSize)));
  high = std::max(high, low);
  render::TextLayout best =
      render::LayoutText(font, parsed_.plain, StyleAt(static_cast<float>(low), rect));
  int bestSize = low;
  // When even the smallest size is too big it is used anyway, and the text overflows.
  if (Fits(best, rect)) {
    while (low < high) {
      // Rounding up is what ends the loop: with low 10 and high 11, rounding down would try 10
      // again and again. If 23 is the largest size that fits between 10 and 40, the trials are 25,
      // 17, 21, 23 and 24. After each step `best` is the layout for `low`.
      const int mid = (low + high + 1) / 2;
      render::TextLayout trial =
          render::LayoutText(font, parsed_.plain, StyleAt(static_cast<float>(mid), rect));
      if (Fits(trial, rect)) {
        low = mid;
        best = std::move(trial);
        bestSize = mid;
      } else {
        high = mid - 1;
      }
    }
  }
  resolvedSize_ = static_cast<float>(bestSize);
  layout_ = std::move(best);
  return layout_;
}

// Answers from the last layout made, so `local` must be in the same space as the rectangle given
// then. Before any layout, or off every link, the result is empty.
std::string Text::LinkAt(const glm::vec2& local) const {
  if (!laidOut_ || parsed_.links.empty())
    return {};
  const glm::vec2 p = local - origin_;
  // Each link's extent per line: from its first glyph to its last, the line's height.
  for (std::size_t link = 0; link < parsed_.links.size(); ++link) {
    for (std::size_t line = 0; line < layout_.lineBaselines.size(); ++line) {
      // Starting inside out means a line with no glyph of this link keeps left above right and
      // fails the test below.
      float left = 1e30f;
      float right = -1e30f;
      for (const render::TextQuad& q : layout_.quads) {
        if (q.line != line || q.source >= parsed_.linkOf.size() ||
            parsed_.linkOf[q.source] != static_cast<std::int16_t>(link)) {
          continue;
        }
        left = std::min(left, q.min.x);
        right = std::max(right, q.max.x);
      }
      const float baseline = layout_.lineBaselines[line];
      // Gaps between the link's glyphs on a line count as hits. Descent is added, not subtracted,
      // so it is expected to be negative.
      if (left <= right && p.x >= left && p.x <= right && p.y >= baseline + layout_.descent &&
          p.y <= baseline + layout_.ascent) {
        return parsed_.links[link];
      }
    }
  }
  return {};
}

// Used for both passes. With fixedColor, the shadow, fill and outline share that one colour and
// colour tags are ignored; without it, baseColor applies where no tag does.
void Text::AddGlyphs(UiMeshWriter& out, const glm::vec2& offset, const glm::vec4* fixedColor,
                     const glm::vec4& baseColor, float alpha) const {
  const glm::vec2 edges(layout_.edge, layout_.outlineEdge);
  const glm::vec4 params(edges, 0.0f, 0.0f);
  glm::vec4 outline = fixedColor != nullptr ? *fixedColor : outlineColor;
  outline.w *= alpha;
  for (const render::TextQuad& q : layout_.quads) {
    glm::vec4 tone = baseColor;
    if (fixedColor != nullptr) {
      tone = *fixedColor;
      tone.w *= alpha;
    } else if (q.source < parsed_.colorOf.size() && parsed_.colorOf[q.source] >= 0) {
      // The tag takes the place of the text's own colour but is still tinted. A negative colorOf
      // entry marks an untagged character, which keeps baseColor.
      const glm::vec4& tag = parsed_.colors[static_cast<std::size_t>(parsed_.colorOf[q.source])];
      tone = tag * tint;
      tone.w *= baseColor.w;
    }
    const glm::vec2 lo = origin_ + offset + q.min;
    const glm::vec2 hi = origin_ + offset + q.max;
    using Mode = render::UiVertexMode;
    const auto a = out.Vertex(lo, q.uvMin, tone, Mode::Text, params, outline);
    const auto b =
        out.Vertex({hi.x, lo.y}, {q.uvMax.x, q.uvMin.y}, tone, Mode::Text, params, outline);
    const auto c = out.Vertex(hi, q.uvMax, tone, Mode::Text, params, outline);
    const auto d =
        out.Vertex({lo.x, hi.y}, {q.uvMin.x, q.uvMax.y}, tone, Mode::Text, params, outline);
    out.Quad(a, b, c, d);
  }
}

// Places the caret after the last line of the stored layout, so Layout must have run with the same
// font.
void Text::AddCaret(UiMeshWriter& out, const render::FontAtlas& font, const glm::vec4& tone) const {
  const float scale = resolvedSize_ / font.pixelHeight();
  const std::size_t lines = layout_.lineBaselines.size();
  if (lines == 0)
    return;
  const float width = layout_.lineWidths[lines - 1];
  // Trailing spaces are added by hand so that the caret moves as they are typed. This counts on
  // lineWidths leaving them out; otherwise they would be counted twice.
  std::size_t trailing = 0;
  for (auto it = parsed_.plain.rbegin(); it != parsed_.plain.rend() && *it == ' '; ++it)
    ++trailing;
  float pen = 0.0f;
  if (alignment == render::TextAlignment::Center)
    pen = -width * 0.5f;
  if (alignment == render::TextAlignment::Right)
    pen = -width;
  const float x = pen + width + static_cast<float>(trailing) * font.Find(U' ').advance * scale;
  const float baseline = layout_.lineBaselines[lines - 1];
  // The caret is two of these wide and starts one after the text. At size 100 that is 3.5, so a
  // bar 7 wide; at size 40 the minimum of 2 applies.
  const float half = std::max(2.0f, resolvedSize_ * 0.035f);
  const glm::vec2 lo = origin_ + glm::vec2(x + half, baseline + layout_.descent * 0.6f);
  const glm::vec2 hi = origin_ + glm::vec2(x + 3.0f * half, baseline + layout_.ascent * 0.9f);
  const glm::vec2 halfSize = (hi - lo) * 0.5f;
  const glm::vec4 params2(0.0f);
  using Mode = render::UiVertexMode;
  // Shape mode expects the offset from the centre and the half size, as in AddRoundedBox. The zero
  // params2 means square corners, no ring and no blur.
  const auto a = out.Vertex(lo, {}, tone, Mode::Shape, {-halfSize, halfSize}, params2);
  const auto b =
      out.Vertex({hi.x, lo.y}, {}, tone, Mode::Shape, {halfSize.x, -halfSize.y, halfSize}, params2);
  const auto c = out.Vertex(hi, {}, tone, Mode::Shape, {halfSize, halfSize}, params2);
  const auto d =
      out.Vertex({lo.x, hi.y}, {}, tone, Mode::Shape, {-halfSize.x, halfSize.y, halfSize}, params2);
  out.Quad(a, b, c, d);
}

void Text::Populate(UiMeshWriter& out, const UiRect& rect, const PopulateContext& context) {
  if (context.font == nullptr)
    return;
  // Has to run before anything is added, since the calls below read layout_, origin_ and
  // resolvedSize_.
  Layout(*context.font, rect);
  const glm::vec4 base = DrawColor(context.alpha);
  // The shadow goes in first so that the text covers it. Its alpha includes color.w, so it fades
  // along with the text.
  if (shadowColor.w > 0.0f)
    AddGlyphs(out, shadowOffset, &shadowColor, base, context.alpha * color.w);
  AddGlyphs(out, glm::vec2(0.0f), nullptr, base, context.alpha);
  if (caretVisible) {
    glm::vec4 tone = caretColor;
    // The caret ignores the text's own alpha and follows only the context's, so it still shows
    // over a transparent text.
    tone.w *= context.alpha;
    AddCaret(out, *context.font, tone);
  }
}

void Text::Reflect(Visitor& v) {
  Graphic::Reflect(v);
  v("text", text);
  v("fontSize", fontSize);
  VisitNamed(v, "alignment", alignment, kAlignments);
  VisitNamed(v, "verticalAlignment", verticalAlignment, kVerticalAlignments);
  v("lineSpacing", lineSpacing);
  v("wrap", wrap);
  v("bestFit", bestFit);
  v("minSize", minSize);
  v("maxSize", maxSize);
  v("outlineWidth", outlineWidth);
  v("outlineColor", outlineColor);
  v("shadowColor", shadowColor);
  v("shadowOffset", shadowOffset);
  v("richText", richText);
  if (!v.reading())
    return;
  // Written as a negated test so that NaN is reported too. These checks run only while reading
  // content; values set from code skip them.
  if (!(fontSize > 0.0f))
    ReportFieldProblem(v, "a text's fontSize must be positive");
  if (bestFit && !(minSize > 0.0f && maxSize >= minSize))
    ReportFieldProblem(v, "best fit needs 0 < minSize <= maxSize");
  if (outlineWidth < 0.0f)
    ReportFieldProblem(v, "a text's outlineWidth must not be negative");
}

}  // namespace engine::ui
