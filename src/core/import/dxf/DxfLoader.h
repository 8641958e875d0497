#pragma once
// Reads the group pairs of one DXF file into a DxfStore, in one pass:
// TABLES (LAYER, LTYPE, STYLE, DIMSTYLE), BLOCKS and ENTITIES; HEADER and
// every other section are skipped.
#include "import/dxf/DxfGroupReader.h"
#include "import/dxf/DxfStore.h"

#include <optional>
#include <string_view>
#include <vector>

namespace brontel {

class CDxfLoader {
public:
    CDxfLoader(CDxfGroupReader& reader, DxfStore& store);

    // false when the input could not be read, memory ran out, or a LAYER
    // entry names a linetype that LTYPE has not defined before it.
    bool Run();

private:
    enum class Table : uint8_t { None, Layer, Linetype, Style, DimStyle };
    struct PendingEntity;

    void Advance() { m_bHave = m_reader.Next(); }
    bool AtObject() const { return m_bHave && m_reader.Code() == 0; }
    bool AtObject(std::string_view keyword) const { return AtObject() && m_reader.ValueIs(keyword); }
    void SkipPairs();  // up to the next code 0

    void SkipSection();
    bool ReadTables();
    bool ReadTable(Table table);
    bool ReadLayer();
    void ReadLinetype();
    void ReadStyle();
    void ReadDimStyle();
    bool ReadBlocks();

    // Reads entities into chain up to ENDSEC, or also ENDBLK inside a block;
    // the end marker is left for the caller.
    bool ReadEntities(DxfEntityChain& chain, bool inBlock);
    bool ReadEntity(DxfKind kind, DxfEntityChain& chain);
    void TakeEntityPair(PendingEntity& p);
    void ReadVertices();
    bool StoreEntity(const PendingEntity& p, DxfEntityChain& chain);

    static std::optional<DxfKind> KindOf(std::string_view keyword);

    CDxfGroupReader& m_reader;
    DxfStore& m_store;
    bool m_bHave = false;
    bool m_bOutOfMemory = false;
    std::vector<DxfVertex> m_vertices;  // of the POLYLINE being read, file order
};

} // namespace brontel
