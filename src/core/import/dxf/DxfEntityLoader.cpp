// The entity half of CDxfLoader: the pairs of one entity are gathered in a
// PendingEntity, then written as one record into the drawing's storage.
#include "import/dxf/DxfLoader.h"

#include "import/dxf/DxfNumber.h"

#include <cstring>
#include <limits>
#include <new>

namespace brontel {

static_assert(sizeof(DxfEntity) % 8 == 0);
static_assert(sizeof(DxfPolyline) % alignof(DxfVertex) == 0);

struct CDxfLoader::PendingEntity {
    explicit PendingEntity(DxfKind k) : kind(k)
    {
        if (k == DxfKind::Insert)
            d41 = d42 = d43 = 1;
        else if (k == DxfKind::Text)
            d41 = 1;
        else if (k == DxfKind::Ellipse) {
            d40 = 1;
            d42 = 6.283185307179586;
        }
    }

    DxfKind kind;
    bool hasLayer = false;
    DxfHandle layer = 0;
    DxfHandle linetype = 0;
    int32_t colour = kDxfColourByLayer;
    double thickness = 0;
    double ltScale = 1;
    DxfVec3 pt[5];  // codes 10..14, 20..24, 30..34
    double d40 = 0, d41 = 0, d42 = 0, d43 = 0, d50 = 0, d51 = 0, d53 = 0;
    int32_t i70 = 0, i72 = 0, i73 = 0;
    DxfHandle block = 0;
    DxfHandle style = 0;
    DxfHandle dimStyle = 0;
    size_t textLen = 0;
    char text[CDxfGroupReader::kMaxValue];
};

std::optional<DxfKind> CDxfLoader::KindOf(std::string_view k)
{
    if (k == "LINE") return DxfKind::Line;
    if (k == "POLYLINE") return DxfKind::Polyline;
    if (k == "TEXT") return DxfKind::Text;
    if (k == "POINT") return DxfKind::Point;
    if (k == "INSERT") return DxfKind::Insert;
    if (k == "CIRCLE") return DxfKind::Circle;
    if (k == "ARC") return DxfKind::Arc;
    if (k == "ELLIPSE") return DxfKind::Ellipse;
    if (k == "SOLID") return DxfKind::Solid;
    if (k == "DIMENSION") return DxfKind::Dimension;
    return std::nullopt;
}

bool CDxfLoader::ReadEntities(DxfEntityChain& chain, bool inBlock)
{
    while (m_bHave) {
        if (!AtObject()) {
            Advance();
            continue;
        }
        if (m_reader.ValueIs("ENDSEC") || (inBlock && m_reader.ValueIs("ENDBLK")))
            return true;
        const std::optional<DxfKind> kind = KindOf(m_reader.Value());
        Advance();
        // An unknown object's pairs are passed over by the loop above.
        if (kind && !ReadEntity(*kind, chain))
            return false;
    }
    return true;
}

bool CDxfLoader::ReadEntity(DxfKind kind, DxfEntityChain& chain)
{
    PendingEntity p(kind);
    for (; m_bHave && m_reader.Code() != 0; Advance())
        TakeEntityPair(p);
    if (!p.hasLayer)
        p.layer = m_store.m_layerIndex.Find("");  // an absent name is an empty one
    if (kind == DxfKind::Polyline)
        ReadVertices();
    return StoreEntity(p, chain);
}

void CDxfLoader::TakeEntityPair(PendingEntity& p)
{
    const int32_t code = m_reader.Code();
    const std::string_view v = m_reader.Value();
    switch (code) {
    case 1:
        if (p.kind == DxfKind::Text || p.kind == DxfKind::Dimension) {
            p.textLen = v.size();
            std::memcpy(p.text, v.data(), v.size());
        }
        break;
    case 2:
        if (p.kind == DxfKind::Insert || p.kind == DxfKind::Dimension)
            p.block = m_store.m_blockIndex.Find(v);
        break;
    case 3:
        if (p.kind == DxfKind::Dimension)
            p.dimStyle = m_store.m_dimStyleIndex.Find(v);
        break;
    case 6: p.linetype = m_store.m_linetypeIndex.Find(v); break;
    case 7:
        if (p.kind == DxfKind::Text)
            p.style = m_store.m_styleIndex.Find(v);
        break;
    case 8:
        p.layer = m_store.m_layerIndex.Find(v);
        p.hasLayer = true;
        break;
    case 10: case 11: case 12: case 13: case 14:
        p.pt[code - 10].x = ParseDxfDouble(v);
        break;
    case 20: case 21: case 22: case 23: case 24:
        p.pt[code - 20].y = ParseDxfDouble(v);
        break;
    case 30: case 31: case 32: case 33: case 34:
        p.pt[code - 30].z = ParseDxfDouble(v);
        break;
    case 39: p.thickness = ParseDxfDouble(v); break;
    case 40: p.d40 = ParseDxfDouble(v); break;
    case 41: p.d41 = ParseDxfDouble(v); break;
    case 42: p.d42 = ParseDxfDouble(v); break;
    case 43: p.d43 = ParseDxfDouble(v); break;
    case 48: p.ltScale = ParseDxfDouble(v); break;
    case 50: p.d50 = ParseDxfDouble(v); break;
    case 51: p.d51 = ParseDxfDouble(v); break;
    case 53: p.d53 = ParseDxfDouble(v); break;
    case 62: p.colour = ParseDxfInt(v); break;
    case 70: p.i70 = ParseDxfInt(v); break;
    case 72: p.i72 = ParseDxfInt(v); break;
    case 73: p.i73 = ParseDxfInt(v); break;
    default: break;
    }
}

// The vertices run from the first VERTEX after the POLYLINE's own pairs to
// the next object of any other kind (normally SEQEND, which is then skipped
// like any unknown object).
void CDxfLoader::ReadVertices()
{
    m_vertices.clear();
    while (AtObject("VERTEX")) {
        Advance();
        DxfVertex vx;
        for (; m_bHave && m_reader.Code() != 0; Advance()) {
            const std::string_view v = m_reader.Value();
            switch (m_reader.Code()) {
            case 10: vx.x = ParseDxfDouble(v); break;
            case 20: vx.y = ParseDxfDouble(v); break;
            case 30: vx.z = ParseDxfDouble(v); break;
            case 42: vx.bulge = ParseDxfDouble(v); break;
            default: break;
            }
        }
        m_vertices.push_back(vx);
    }
}

bool CDxfLoader::StoreEntity(const PendingEntity& p, DxfEntityChain& chain)
{
    // An insert of a block not defined further up the file is dropped.
    if (p.kind == DxfKind::Insert && p.block == 0)
        return true;

    size_t body = 0;
    switch (p.kind) {
    case DxfKind::Line: body = sizeof(DxfLine); break;
    case DxfKind::Point: body = sizeof(DxfPoint); break;
    case DxfKind::Circle: body = sizeof(DxfCircle); break;
    case DxfKind::Ellipse: body = sizeof(DxfEllipse); break;
    case DxfKind::Text: body = sizeof(DxfText) + p.textLen; break;
    case DxfKind::Arc: body = sizeof(DxfArc); break;
    case DxfKind::Solid: body = sizeof(DxfSolid); break;
    case DxfKind::Insert: body = sizeof(DxfInsert); break;
    case DxfKind::Polyline:
        if (m_vertices.size() > std::numeric_limits<uint32_t>::max()) {
            m_bOutOfMemory = true;
            return false;
        }
        body = sizeof(DxfPolyline) + m_vertices.size() * sizeof(DxfVertex);
        break;
    case DxfKind::Dimension: body = sizeof(DxfDimension) + p.textLen; break;
    }
    void* mem = m_store.m_arena.Allocate(sizeof(DxfEntity) + body);
    if (!mem) {
        m_bOutOfMemory = true;
        return false;
    }

    auto* e = new (mem) DxfEntity;
    e->m_kind = p.kind;
    e->m_handle = ++m_store.m_nLastEntityHandle;
    e->m_layer = p.layer;
    e->m_linetype = p.linetype;
    e->m_nColour = p.colour;
    e->m_thickness = p.thickness;
    e->m_ltScale = p.ltScale;
    void* b = static_cast<std::byte*>(mem) + sizeof(DxfEntity);

    switch (p.kind) {
    case DxfKind::Line: new (b) DxfLine{p.pt[0], p.pt[1]}; break;
    case DxfKind::Point: new (b) DxfPoint{p.pt[0]}; break;
    case DxfKind::Circle: new (b) DxfCircle{p.pt[0], p.d40}; break;
    case DxfKind::Ellipse: new (b) DxfEllipse{p.pt[0], p.pt[1], p.d40, p.d41, p.d42}; break;
    case DxfKind::Arc: new (b) DxfArc{p.pt[0], p.d40, p.d50, p.d51}; break;
    case DxfKind::Solid: new (b) DxfSolid{{p.pt[0], p.pt[1], p.pt[2], p.pt[3]}}; break;
    case DxfKind::Insert: new (b) DxfInsert{p.block, p.pt[0], p.d41, p.d42, p.d43, p.d50}; break;
    case DxfKind::Text: {
        auto* t = new (b) DxfText{p.pt[0], p.pt[1], p.d40, p.d41, p.d50, p.i72, p.i73, p.style,
                                  static_cast<uint32_t>(p.textLen)};
        std::memcpy(t + 1, p.text, p.textLen);
        break;
    }
    case DxfKind::Dimension: {
        auto* d = new (b) DxfDimension{p.block, p.dimStyle, p.pt[0], p.pt[3], p.pt[4], p.d53,
                                       static_cast<uint32_t>(p.textLen)};
        std::memcpy(d + 1, p.text, p.textLen);
        break;
    }
    case DxfKind::Polyline: {
        auto* pl = new (b) DxfPolyline{p.i70, static_cast<uint32_t>(m_vertices.size())};
        auto* out = reinterpret_cast<DxfVertex*>(pl + 1);
        // Stored last vertex first.
        for (size_t i = m_vertices.size(); i-- > 0;)
            new (out++) DxfVertex(m_vertices[i]);
        break;
    }
    }
    chain.Append(e);
    return true;
}

} // namespace brontel
