#include "png/PngRender.h"

#include "png/CPngBandWriter.h"

namespace brontel {

RenderJobResult RenderPageToPng(COnePage& page, const MachineParams& mp, const std::string& pngPath)
{
    CPngBandWriter png(pngPath);
    return RenderPage(page, mp, &png);
}

} // namespace brontel
