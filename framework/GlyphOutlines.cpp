#include "framework/GlyphOutlines.h"

#include <QCoreApplication>
#include <QPainterPath>
#include <QRawFont>
#include <QThread>

#include <list>
#include <unordered_map>

namespace fw {

namespace {

struct TGlyphKey {
    // Holding the font keeps its engine, which identifies it, alive: a key never comes to name
    // another font.
    QRawFont Font;
    quint32 Glyph = 0;
    bool operator==(const TGlyphKey& Other) const { return Glyph == Other.Glyph && Font == Other.Font; }
};

struct TGlyphKeyHash {
    size_t operator()(const TGlyphKey& Key) const noexcept { return qHash(Key.Font, Key.Glyph); }
};

class TGlyphOutlines {
public:
    QPainterPath Get(const QRawFont& Font, quint32 Glyph)
    {
        TGlyphKey Key { Font, Glyph };
        const auto It = FOutlines.find(Key);
        if (It != FOutlines.end()) {
            FOrder.splice(FOrder.begin(), FOrder, It->second.Place);
            return It->second.Outline;
        }
        QPainterPath Outline = Font.pathForGlyph(Glyph);
        Insert(std::move(Key), Outline);
        return Outline;
    }

    int32_t Count() const { return int32_t(FOutlines.size()); }

    void Clear()
    {
        FOutlines.clear();
        FOrder.clear();
        FElements = 0;
    }

private:
    void Insert(TGlyphKey Key, const QPainterPath& Outline)
    {
        const int64_t Elements = Outline.elementCount();
        // One outline that would take much of the budget would only push everything else out.
        if (Elements > MaxGlyphOutlineElements / 8)
            return;
        FOrder.push_front(Key);
        FOutlines.emplace(std::move(Key), TEntry { Outline, FOrder.begin() });
        FElements += Elements;
        while (int32_t(FOutlines.size()) > MaxGlyphOutlines || FElements > MaxGlyphOutlineElements) {
            const auto Oldest = FOutlines.find(FOrder.back());
            FElements -= Oldest->second.Outline.elementCount();
            FOutlines.erase(Oldest);
            FOrder.pop_back();
        }
    }

    struct TEntry {
        QPainterPath Outline;
        std::list<TGlyphKey>::iterator Place;
    };
    std::unordered_map<TGlyphKey, TEntry, TGlyphKeyHash> FOutlines;
    // Most recently used first.
    std::list<TGlyphKey> FOrder;
    int64_t FElements = 0;
};

TGlyphOutlines& Outlines()
{
    // Never destroyed: the fonts it holds must not outlive the font system, which is gone when
    // statics are destroyed.
    static TGlyphOutlines* const Cache = new TGlyphOutlines;
    return *Cache;
}

bool OnMainThread()
{
    const QCoreApplication* App = QCoreApplication::instance();
    return App && QThread::currentThread() == App->thread();
}

} // namespace

QPainterPath GlyphOutline(const QRawFont& Font, quint32 Glyph)
{
    if (!OnMainThread())
        return Font.pathForGlyph(Glyph);
    return Outlines().Get(Font, Glyph);
}

int32_t GlyphOutlineCount()
{
    return Outlines().Count();
}

void ClearGlyphOutlines()
{
    Outlines().Clear();
}

} // namespace fw
