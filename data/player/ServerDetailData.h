/*
 * Describes one server that a player can pick: where it is reached, how it is named, its type and
 * how loaded it is. The record only stores these values and opens no connection. Code that shows
 * or joins a server reads them through the getters.
 */
#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

// One game server of the gateway's server list. `_Links` is its load state:
// 0 or 1 open, 2 full.
class ServerDetailData : public plat::Object {
public:
    static ServerDetailData* create();
    // A record with every field of the server address.
    static ServerDetailData* createWithAddress(const google::protobuf::server_address& address);

    // A signed int that identifies a server, not to be mixed with the std::uint32_t uid of the
    // player records.
    virtual int get_Uid() const { return m_Uid; }
    virtual void set_Uid(int value) { m_Uid = value; }
    virtual plat::String* get_IP() const { return m_IP; }
    virtual void set_IP(plat::String* value) { m_IP = value; }
    virtual int get_Port() const { return m_Port; }
    virtual void set_Port(int value) { m_Port = value; }
    // Both names are kept side by side; the choice between them is left to the caller.
    virtual plat::String* get_Ch_Name() const { return m_Ch_Name; }
    virtual void set_Ch_Name(plat::String* value) { m_Ch_Name = value; }
    virtual plat::String* get_En_Name() const { return m_En_Name; }
    virtual void set_En_Name(plat::String* value) { m_En_Name = value; }
    virtual int get_Type() const { return m_Type; }
    virtual void set_Type(int value) { m_Type = value; }
    virtual int get_Links() const { return m_Links; }
    virtual void set_Links(int value) { m_Links = value; }

protected:
    ServerDetailData() = default;
    bool init();

private:
    int m_Uid = 0;
    plat::RefPtr<plat::String> m_IP;
    int m_Port = 0;
    plat::RefPtr<plat::String> m_Ch_Name;
    plat::RefPtr<plat::String> m_En_Name;
    int m_Type = 0;
    // The default 0 lies in the open range, so a blank record reads as an open server.
    int m_Links = 0;
};
