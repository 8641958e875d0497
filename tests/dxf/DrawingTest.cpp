#include "import/dxf/CDrawing.h"

#include "DxfBuild.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace brontel;
using namespace brontel::test;

namespace {

std::unique_ptr<CDrawing> Loaded(const std::string& dxf)
{
    auto d = CDrawing::Create();
    EXPECT_TRUE(d);
    EXPECT_TRUE(d->LoadBytes(dxf));
    return d;
}

std::vector<DxfKind> Kinds(const DxfEntity* e)
{
    std::vector<DxfKind> out;
    for (; e; e = CDrawing::Next(*e))
        out.push_back(e->m_kind);
    return out;
}

TEST(Drawing, CreateGivesAnEmptyDrawing)
{
    auto d = CDrawing::Create();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->FirstEntity(), nullptr);
    EXPECT_EQ(d->FindLayer(1), nullptr);
    EXPECT_EQ(d->FindBlock(0), nullptr);
}

TEST(Drawing, TablesAreReadWithTheirCodes)
{
    const std::string tables = Section(
        "TABLES",
        Table("VPORT", P(0, "VPORT") + P(2, "*ACTIVE")) +
            Table("LTYPE", Ltype("CONTINUOUS") + P(0, "LTYPE") + P(2, "DASHED") + P(3, "__ __") + P(40, "0.75") +
                               P(49, "0.5") + P(49, "-0.25") + P(70, "0") + P(73, "2")) +
            Table("LAYER", Layer("0", "7") + Layer("CUT", "-1", "DASHED")) +
            Table("STYLE", P(0, "STYLE") + P(2, "STANDARD") + P(3, "txt") + P(40, "0") + P(41, "0.8") +
                               P(42, "2.5") + P(50, "15") + P(70, "0") + P(71, "2")) +
            Table("DIMSTYLE", P(0, "DIMSTYLE") + P(2, "ISO") + P(6, "ARROW") + P(41, "2.5") + P(140, "3.5") +
                                  P(77, "1") + P(178, "3") + P(340, "11")));
    auto d = Loaded(tables + Entities(Line("0", "0", "1", "1", P(8, "CUT") + P(6, "DASHED"))));

    const DxfLinetype* dashed = d->FindLinetype(2);
    ASSERT_TRUE(dashed);
    EXPECT_EQ(dashed->m_strName, "DASHED");
    EXPECT_EQ(dashed->m_strDescription, "__ __");
    EXPECT_EQ(dashed->m_patternLength, 0.75);
    EXPECT_EQ(dashed->m_dashes, (std::vector<double>{0.5, -0.25}));
    EXPECT_EQ(dashed->m_nElements, 2);

    const DxfLayer* cut = d->FindLayer(2);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->m_strName, "CUT");
    EXPECT_EQ(cut->m_linetype, 2u);
    EXPECT_TRUE(cut->IsOff());
    EXPECT_FALSE(d->FindLayer(1)->IsOff());
    EXPECT_EQ(d->FindLayer(3), nullptr);

    const DxfStyle* st = d->FindStyle(1);
    ASSERT_TRUE(st);
    EXPECT_EQ(st->m_strFont, "txt");
    EXPECT_EQ(st->m_widthFactor, 0.8);
    EXPECT_EQ(st->m_nGenFlags, 2);

    const DxfDimStyle* ds = d->FindDimStyle(1);
    ASSERT_TRUE(ds);
    EXPECT_EQ(ds->m_strBlock1, "ARROW");
    EXPECT_EQ(ds->m_textHeight, 3.5);
    EXPECT_EQ(ds->m_nTextAbove, 1);
    EXPECT_EQ(ds->m_nTextColour, 3);
    EXPECT_EQ(ds->m_strTextStyle, "11");

    const DxfEntity* e = d->FirstEntity();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->m_layer, 2u);
    EXPECT_EQ(e->m_linetype, 2u);
    EXPECT_EQ(e->m_nColour, kDxfColourByLayer);
    EXPECT_EQ(e->m_ltScale, 1.0);
}

struct LinetypeCase {
    const char* name;
    std::string tables;
    bool loads;
};

class LayerLinetype : public testing::TestWithParam<LinetypeCase> {};

TEST_P(LayerLinetype, LayerNeedsItsLinetypeDefinedBefore)
{
    auto d = CDrawing::Create();
    const std::string dxf = Section("TABLES", GetParam().tables) + Entities(Line("0", "0", "1", "1"));
    EXPECT_EQ(d->LoadBytes(dxf), GetParam().loads);
    if (!GetParam().loads) {
        EXPECT_EQ(d->FirstEntity(), nullptr);  // nothing of a failed load remains
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayerLinetype,
    testing::Values(LinetypeCase{"Defined", Table("LTYPE", Ltype("CONTINUOUS")) + Table("LAYER", Layer("0", "7")), true},
                    LinetypeCase{"NoLtypeTable", Table("LAYER", Layer("0", "7")), false},
                    LinetypeCase{"LtypeAfterLayer", Table("LAYER", Layer("0", "7")) + Table("LTYPE", Ltype("CONTINUOUS")), false},
                    LinetypeCase{"CaseDiffers", Table("LTYPE", Ltype("Continuous")) + Table("LAYER", Layer("0", "7")), false},
                    LinetypeCase{"NoCode6", Table("LTYPE", Ltype("CONTINUOUS")) + Table("LAYER", P(0, "LAYER") + P(2, "0")), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Drawing, EntitiesKeepFileOrderAndUnknownObjectsAreSkipped)
{
    const std::string body =
        Line("0", "0", "1", "1") + P(0, "LWPOLYLINE") + P(90, "2") + P(10, "0") + P(20, "0") + P(10, "1") + P(20, "1") +
        P(0, "POINT") + P(10, "1") + P(20, "2") + P(0, "line") + P(10, "9") + P(0, "LINE ") + P(10, "9") +
        P(0, "ARC") + P(10, "1") + P(40, "2") + P(50, "0") + P(51, "90") + P(0, "ELLIPSE") + P(40, "0.5") +
        P(0, "SOLID") + P(13, "4") + P(0, "CIRCLE") + P(10, "3") + P(40, "2");
    auto d = Loaded(Section("HEADER", P(9, "$ACADVER") + P(1, "AC1009") + P(0, "LINE")) + Entities(body));
    EXPECT_EQ(Kinds(d->FirstEntity()), (std::vector<DxfKind>{DxfKind::Line, DxfKind::Point, DxfKind::Arc,
                                                             DxfKind::Ellipse, DxfKind::Solid, DxfKind::Circle}));
    const DxfEntity* e = d->FirstEntity();
    EXPECT_EQ(e->m_handle, 1u);
    e = CDrawing::Next(*e);
    EXPECT_EQ(e->Body<DxfPoint>().m_at.y, 2.0);
    e = CDrawing::Next(*e);
    EXPECT_EQ(e->Body<DxfArc>().m_endAngle, 90.0);
    e = CDrawing::Next(*e);
    EXPECT_EQ(e->Body<DxfEllipse>().m_ratio, 0.5);
    EXPECT_NEAR(e->Body<DxfEllipse>().m_endParam, 6.2831853, 1e-6);
    e = CDrawing::Next(*e);
    EXPECT_EQ(e->Body<DxfSolid>().m_corners[3].x, 4.0);
    e = CDrawing::Next(*e);
    EXPECT_EQ(e->Body<DxfCircle>().m_radius, 2.0);
    EXPECT_EQ(e->m_handle, 6u);
}

TEST(Drawing, WithoutSectionsTheDrawingIsEmpty)
{
    auto d = Loaded(P(0, " SECTION") + P(2, "ENTITIES") + Line("0", "0", "1", "1") + P(0, "ENDSEC"));
    EXPECT_EQ(d->FirstEntity(), nullptr);
    EXPECT_TRUE(d->LoadBytes(""));
}

TEST(Drawing, PolylineVerticesAreStoredLastFirst)
{
    const std::string body = P(0, "POLYLINE") + P(66, "1") + P(70, "1") + P(0, "VERTEX") + P(10, "1") + P(20, "2") +
                             P(0, "VERTEX") + P(10, "3") + P(20, "4") + P(42, "0.5") + P(0, "VERTEX") + P(10, "5") +
                             P(20, "6") + P(0, "SEQEND") + P(8, "0") + P(0, "VERTEX") + P(10, "7");
    auto d = Loaded(Entities(body));
    const DxfEntity* e = d->FirstEntity();
    ASSERT_TRUE(e);
    const DxfPolyline& pl = e->Body<DxfPolyline>();
    EXPECT_EQ(pl.m_nFlags, 1);
    ASSERT_EQ(pl.Vertices().size(), 3u);
    EXPECT_EQ(pl.Vertices()[0].x, 5.0);
    EXPECT_EQ(pl.Vertices()[1].bulge, 0.5);
    EXPECT_EQ(pl.Vertices()[2].y, 2.0);
    EXPECT_EQ(CDrawing::Next(*e), nullptr);  // a VERTEX after SEQEND is not an entity
}

TEST(Drawing, BlocksAndTheirInserts)
{
    const std::string blocks = Section(
        "BLOCKS", Block("A", Line("0", "0", "1", "0") + Insert("A")) +
                      P(0, "BLOCK") + P(3, "B") + P(70, "0") + Line("0", "0", "2", "0") + P(0, "ENDBLK") +
                      Block("C", Insert("D")) + Block("D", ""));
    const std::string entities = Insert("Z") + Insert("A") + Insert("B") + P(0, "DIMENSION") + P(2, "NONE") +
                                 P(1, "12.5") + P(0, "DIMENSION") + P(2, "B") + P(13, "1") + P(24, "2");
    auto d = Loaded(blocks + Entities(entities));

    ASSERT_EQ(d->BlockCount(), 4u);
    EXPECT_EQ(d->FindBlock(2)->m_strName, "B");
    EXPECT_EQ(Kinds(d->FirstBlockEntity(1)), (std::vector<DxfKind>{DxfKind::Line, DxfKind::Insert}));
    EXPECT_EQ(d->FirstBlockEntity(1)->m_pNext->Body<DxfInsert>().m_block, 1u);  // A inserts itself
    EXPECT_EQ(d->FirstBlockEntity(3), nullptr);  // D was not defined yet when C inserted it
    EXPECT_EQ(d->FirstBlockEntity(4), nullptr);

    // The insert of the unknown Z is dropped; dimensions are kept either way.
    EXPECT_EQ(Kinds(d->FirstEntity()),
              (std::vector<DxfKind>{DxfKind::Insert, DxfKind::Insert, DxfKind::Dimension, DxfKind::Dimension}));
    const DxfEntity* e = d->FirstEntity();
    EXPECT_EQ(e->Body<DxfInsert>().m_block, 1u);
    EXPECT_EQ(e->Body<DxfInsert>().m_at.x, 5.0);
    EXPECT_EQ(e->Body<DxfInsert>().m_scaleY, 1.0);
    e = e->m_pNext->m_pNext;
    EXPECT_EQ(e->Body<DxfDimension>().m_block, 0u);
    EXPECT_EQ(e->Body<DxfDimension>().Text(), "12.5");
    e = e->m_pNext;
    EXPECT_EQ(e->Body<DxfDimension>().m_block, 2u);
    EXPECT_EQ(e->Body<DxfDimension>().m_extLine1.x, 1.0);
    EXPECT_EQ(e->Body<DxfDimension>().m_extLine2.y, 2.0);
}

TEST(Drawing, InsertBeforeItsBlockIsDropped)
{
    const std::string dxf = Section("ENTITIES", Insert("A")) + Section("BLOCKS", Block("A", Line("0", "0", "1", "0"))) +
                            Section("ENTITIES", Insert("A"));
    auto d = Loaded(dxf);
    ASSERT_EQ(d->EntityCount(), 1u);
    EXPECT_EQ(d->FirstEntity()->Body<DxfInsert>().m_block, 1u);
}

TEST(Drawing, TextIsCutTo511Bytes)
{
    const std::string text(700, 'T');
    auto d = Loaded(Entities(P(0, "TEXT") + P(1, text) + P(10, "1") + P(50, "30") + P(72, "1") + P(73, "2")));
    const DxfText& t = d->FirstEntity()->Body<DxfText>();
    EXPECT_EQ(t.Text(), std::string(511, 'T'));
    EXPECT_EQ(t.m_rotation, 30.0);
    EXPECT_EQ(t.m_widthFactor, 1.0);
    EXPECT_EQ(t.m_nVJust, 2);
}

TEST(Drawing, EntitiesShareStorageGrownIn64KbSteps)
{
    std::string body;
    for (int i = 0; i < 5000; ++i)
        body += Line(std::to_string(i), "0", "1", "1");
    auto d = Loaded(Entities(body));
    EXPECT_EQ(d->EntityCount(), 5000u);
    EXPECT_EQ(d->StorageBytes() % (64 * 1024), 0u);
    EXPECT_LT(d->StorageBytes(), 5000u * 200);
}

TEST(Drawing, LoadFromFile)
{
    auto d = CDrawing::Create();
    EXPECT_FALSE(d->Load(BRONTEL_TEST_DATA "/dxf/no-such-file.dxf"));
    EXPECT_FALSE(d->Load(BRONTEL_TEST_DATA "/dxf"));  // a folder
    const std::string fifo = testing::TempDir() + "dxf_fifo_" + std::to_string(::getpid());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(d->Load(fifo));  // refused at once instead of waiting for a writer
    ::unlink(fifo.c_str());
    ASSERT_TRUE(d->Load(BRONTEL_TEST_DATA "/dxf/piece_crlf.dxf"));
    EXPECT_EQ(d->BlockCount(), 1u);
    EXPECT_EQ(d->EntityCount(), 2u);
}

} // namespace
