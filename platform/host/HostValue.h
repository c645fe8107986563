#pragma once

#include <cstdint>
#include <string>

namespace plat {

// A value crossing the host bridge: an argument or a result of a host method
// or a native callback. The kinds are the JNI types the system uses: boolean
// (Z), int (I), long (J), string (Ljava/lang/String;, as UTF-8 text), another
// object (L...;, a handle; 0 is null) and none (void, or a missing value).
class HostValue {
public:
    enum class Kind { None, Boolean, Int, Long, String, Object };

    HostValue() = default;
    static HostValue boolean(bool value);
    static HostValue integer(std::int32_t value);
    static HostValue longInteger(std::int64_t value);
    static HostValue string(std::string value);
    static HostValue object(std::int64_t handle);

    [[nodiscard]] Kind getKind() const { return m_kind; }
    [[nodiscard]] bool isNone() const { return m_kind == Kind::None; }
    // Each accessor answers false, 0 or "" for a value of another kind.
    [[nodiscard]] bool asBool() const { return m_kind == Kind::Boolean && m_number != 0; }
    [[nodiscard]] std::int32_t asInt() const { return m_kind == Kind::Int ? static_cast<std::int32_t>(m_number) : 0; }
    [[nodiscard]] std::int64_t asLong() const { return m_kind == Kind::Long ? m_number : 0; }
    [[nodiscard]] const std::string& asString() const;
    [[nodiscard]] std::int64_t asObject() const { return m_kind == Kind::Object ? m_number : 0; }

    // "true", "7", "7L", "\"text\"", "object#3", "none": for call records.
    [[nodiscard]] std::string describe() const;

    bool operator==(const HostValue& other) const
    {
        return m_kind == other.m_kind && m_number == other.m_number && m_text == other.m_text;
    }
    bool operator!=(const HostValue& other) const { return !(*this == other); }

private:
    Kind m_kind = Kind::None;
    std::int64_t m_number = 0;
    std::string m_text;
};

}  // namespace plat
