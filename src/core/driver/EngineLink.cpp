#include "driver/EngineLink.h"

#include "driver/EngineTexts.h"

namespace brontel {

void EngineLinkHost::ShowLinkError(std::string_view text)
{
    m_notifier.Error(kEngineMessageTitle, std::string(text));
}

EngineLink::EngineLink(EngineState& state, IUserNotifier& notifier, std::unique_ptr<IUsbBackend> usb, EthOptions eth)
    : m_host(state, notifier),
      m_eth(m_host, state.byLastStatus, eth),
      m_usb(std::move(usb), state.byLastStatus),
      m_commu(m_host, m_eth, m_usb)
{
}

} // namespace brontel
