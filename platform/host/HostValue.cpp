/*
 * Builds tagged values for the bridge and turns them into text for call records. Each factory
 * starts from a none value and fills only the field its kind uses, the number or the text, so the
 * other keeps its default and the field-by-field comparison in operator== stays meaningful.
 */
#include "platform/host/HostValue.h"

namespace plat {

HostValue HostValue::boolean(bool value)
{
    HostValue result;
    result.m_kind = Kind::Boolean;
    result.m_number = value ? 1 : 0;
    return result;
}

HostValue HostValue::integer(std::int32_t value)
{
    HostValue result;
    result.m_kind = Kind::Int;
    result.m_number = value;
    return result;
}

HostValue HostValue::longInteger(std::int64_t value)
{
    HostValue result;
    result.m_kind = Kind::Long;
    result.m_number = value;
    return result;
}

HostValue HostValue::string(std::string value)
{
    HostValue result;
    result.m_kind = Kind::String;
    result.m_text = std::move(value);
    return result;
}

HostValue HostValue::object(std::int64_t handle)
{
    HostValue result;
    result.m_kind = Kind::Object;
    result.m_number = handle;
    return result;
}

const std::string& HostValue::asString() const
{
    // Static, so the reference returned for a value of another kind outlives the call.
    static const std::string empty;
    return m_kind == Kind::String ? m_text : empty;
}

std::string HostValue::describe() const
{
    switch (m_kind) {
    case Kind::None:
        return "none";
    case Kind::Boolean:
        return m_number ? "true" : "false";
    case Kind::Int:
        return std::to_string(m_number);
    case Kind::Long:
        return std::to_string(m_number) + "L";
    case Kind::String:
        return "\"" + m_text + "\"";
    case Kind::Object:
        // object(0) is described as "null" although isNone() is false for it.
        return m_number ? "object#" + std::to_string(m_number) : "null";
    }
    return "none";
}

}  // namespace plat
