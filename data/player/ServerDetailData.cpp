/*
 * Converts a gateway server_address into a server record, wrapping the address and both names in
 * plat::String objects and passing the numbers on to int setters.
 */
#include "data/player/ServerDetailData.h"
#include "gateway_block.pb.h"

ServerDetailData* ServerDetailData::create()
{
    auto* record = new ServerDetailData;
    return plat::finishCreate(record, record->init());
}

bool ServerDetailData::init()
{
    return true;
}

ServerDetailData* ServerDetailData::createWithAddress(const google::protobuf::server_address& address)
{
    ServerDetailData* server = create();
    server->set_Uid(address.uid());
    server->set_IP(plat::String::create(address.ip()));
    server->set_Port(address.port());
    server->set_Ch_Name(plat::String::create(address.ch_name()));
    server->set_En_Name(plat::String::create(address.en_name()));
    // The type and the load state are stored as received, with no check for unknown values.
    server->set_Type(address.type());
    server->set_Links(address.links());
    return server;
}
