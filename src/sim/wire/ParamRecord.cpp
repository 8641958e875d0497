#include "ParamRecord.h"

#include <bit>
#include <cstring>

namespace brontel::sim::wire {

namespace {

class Writer {
public:
    explicit Writer(uint8_t* at) : m_at(at) {}
    void U8(uint8_t v) { *m_at++ = v; }
    void U16(uint16_t v)
    {
        U8(static_cast<uint8_t>(v));
        U8(static_cast<uint8_t>(v >> 8));
    }
    void F64(double v)
    {
        const auto bits = std::bit_cast<uint64_t>(v);
        for (int i = 0; i < 8; ++i)
            U8(static_cast<uint8_t>(bits >> (8 * i)));
    }
    template <size_t N>
    void Raw(const std::array<uint8_t, N>& a)
    {
        std::memcpy(m_at, a.data(), N);
        m_at += N;
    }

private:
    uint8_t* m_at;
};

class Reader {
public:
    explicit Reader(const uint8_t* at) : m_at(at) {}
    uint8_t U8() { return *m_at++; }
    uint16_t U16()
    {
        const uint16_t lo = U8();
        return static_cast<uint16_t>(lo | U8() << 8);
    }
    double F64()
    {
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= uint64_t {U8()} << (8 * i);
        return std::bit_cast<double>(bits);
    }
    template <size_t N>
    void Raw(std::array<uint8_t, N>& a)
    {
        std::memcpy(a.data(), m_at, N);
        m_at += N;
    }

private:
    const uint8_t* m_at;
};

} // namespace

ParamRecord ParamRecord::FactoryDefaults(std::array<uint8_t, 4> ip)
{
    ParamRecord r;
    r.feedPulsesPerMm = 60.8;
    r.carriagePixelsPerMm = 6.153;
    r.ip = ip;
    r.xCalib = 10000;
    r.yCalib = 10000;
    r.machineLenMm = 2106;
    r.startAdjustMm = 10;
    r.carriageMaxSpeed = 750;
    r.headSelect = 0;
    r.columnDistance = 26;
    r.bidirectional = 1;
    r.headOverlap = 2;
    r.head2Offset = 145;
    r.bidirCorrection = 20;
    r.idleTravelMm = 80;
    r.jobGapMm = 50;
    r.jetPulses = 4;
    r.returnXHome = 0;
    r.lineWidth = 1;
    r.autoClean = 0;
    r.carriageStartSpeed = 150;
    r.desktop = 0;
    r.brakeMm = 25;
    return r;
}

std::array<uint8_t, kParamRecordBytes> ParamRecord::Encode() const
{
    std::array<uint8_t, kParamRecordBytes> out {};
    Writer w(out.data());
    w.F64(feedPulsesPerMm);
    w.F64(carriagePixelsPerMm);
    w.Raw(ip);
    w.U16(xCalib);
    w.U16(yCalib);
    w.U16(machineLenMm);
    w.U16(startAdjustMm);
    w.U16(carriageMaxSpeed);
    for (uint8_t v : {headSelect, columnDistance, bidirectional, headOverlap, head2Offset, bidirCorrection,
                      idleTravelMm, jobGapMm, jetPulses, returnXHome, lineWidth, autoClean, carriageStartSpeed,
                      desktop, brakeMm})
        w.U8(v);
    w.Raw(reserved);
    w.Raw(trailer);
    return out;
}

std::optional<ParamRecord> ParamRecord::Decode(std::span<const uint8_t> bytes)
{
    if (bytes.size() != kParamRecordBytes)
        return std::nullopt;
    ParamRecord r;
    Reader in(bytes.data());
    r.feedPulsesPerMm = in.F64();
    r.carriagePixelsPerMm = in.F64();
    in.Raw(r.ip);
    r.xCalib = in.U16();
    r.yCalib = in.U16();
    r.machineLenMm = in.U16();
    r.startAdjustMm = in.U16();
    r.carriageMaxSpeed = in.U16();
    for (uint8_t* v : {&r.headSelect, &r.columnDistance, &r.bidirectional, &r.headOverlap, &r.head2Offset,
                       &r.bidirCorrection, &r.idleTravelMm, &r.jobGapMm, &r.jetPulses, &r.returnXHome,
                       &r.lineWidth, &r.autoClean, &r.carriageStartSpeed, &r.desktop, &r.brakeMm})
        *v = in.U8();
    in.Raw(r.reserved);
    in.Raw(r.trailer);
    return r;
}

} // namespace brontel::sim::wire
