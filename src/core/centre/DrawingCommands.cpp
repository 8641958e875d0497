#include "centre/DrawingCommands.h"

#include "platform/Numeric.h"
#include "settings/Language.h"

#include <memory>

namespace brontel {

void DeleteSelectedLines(CBrontelDoc& doc, int index)
{
    COnePage* page = doc.PageAt(index);
    if (!page)
        return;
    doc.TakeSnapshot();
    page->DeleteSelected();
    page->CalcExtents();
}

void SelectAllCurves(CBrontelDoc& doc, int index)
{
    if (COnePage* page = doc.PageAt(index))
        for (auto& c : page->m_curves)
            c->m_bSelected = 1;
}

void RotateJob(CBrontelDoc& doc, int index)
{
    if (COnePage* page = doc.PageAt(index))
        page->Rotate90();
}

void MoveJobToLowerLeft(CBrontelDoc& doc, int index)
{
    if (COnePage* page = doc.PageAt(index))
        page->MoveToOrigin();
}

int MirrorIntoNewJob(CBrontelDoc& doc, int index, int language)
{
    const COnePage* page = doc.PageAt(index);
    if (!page)
        return -1;
    auto copy = std::make_unique<COnePage>();
    copy->CopyFrom(*page);
    copy->Mirror();
    copy->CalcExtents();
    copy->m_strFile = page->m_strFile + LangText<const char*>(language, "(镜像)", "(Mirror)");
    doc.InsertPage(index + 1, std::move(copy));
    return index + 1;
}

SplitXResult SplitJobAlongX(CBrontelDoc& doc, int index, double valueMm)
{
    COnePage* source = doc.PageAt(index);
    if (!source)
        return SplitXResult::NoJob;
    const int L = TruncToInt(valueMm * 40.0);
    if (L > source->m_nMaxX - 40)
        return SplitXResult::PastEnd;
    if (L < 4000)
        return SplitXResult::TooShort;
    const int n = source->m_nMaxX / L;
    auto work = std::make_unique<COnePage>();
    work->CopyFrom(*source);
    for (int i = 0; i < n; ++i) {
        source->RemoveAllCurves();
        work->SplitX(*source, L);
        doc.InsertPage(i, std::move(work));
        work = std::make_unique<COnePage>();
        work->CopyFrom(*source);
    }
    return SplitXResult::Split;
}

bool SplitJobAlongY(CBrontelDoc& doc, int index, double valueMm)
{
    COnePage* page = doc.PageAt(index);
    if (!page)
        return false;
    const int L = TruncToInt(valueMm * 40.0);
    if (L > page->m_nMaxY)
        return false;
    page->SplitY(L);
    return true;
}

std::string SplitXPrompt(int language)
{
    return LangText<const char*>(language, "输入分割段长(mm):", "Split Length (X)(mm):");
}

std::string SplitYPrompt(int language)
{
    return LangText<const char*>(language, "Y向分页长度(mm):", "Split Length Y(mm):");
}

std::string SplitTooShortText(int language)
{
    return LangText<const char*>(language, "由于输入的段长太短，分割失败！", "Page len too short,Split failed!");
}

} // namespace brontel
