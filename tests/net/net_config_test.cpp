/*
 * Parses short JSON texts into the configuration records and checks what is read, what falls back
 * to a default and what is refused.
 */
#include "net/net_config.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

TEST(NetConfigRecords, LoginServerPartReadsItsAlternateAddressesAndKeepsDefaultsForMissingMembers) {
  // The text leaves out level and gives backupAddress as null; both must end as the defaults, 0
  // and an empty string, without an exception.
  const auto j = nlohmann::json::parse(R"({"host": "ws://10.0.0.5", "port": 9000, "onlineNum": 12,
      "alternateAddress": [{"host": "ws://10.0.0.6", "port": 9001}, {"host": "", "port": 0}],
      "backupAddress": null})");
  const auto zk = j.get<zkModel>();
  EXPECT_EQ(zk.host, "ws://10.0.0.5");
  EXPECT_EQ(zk.port, 9000);
  EXPECT_EQ(zk.onlineNum, 12);
  EXPECT_EQ(zk.level, 0);
  EXPECT_EQ(zk.backupAddress, "");
  ASSERT_EQ(zk.alternateAddress.size(), 2u);
  EXPECT_EQ(zk.alternateAddress[0].host, "ws://10.0.0.6");
  EXPECT_EQ(zk.alternateAddress[0].port, 9001);

  // The account record saves the list back as JSON.
  EXPECT_EQ(nlohmann::json(zk.alternateAddress[0]).dump(), R"({"host":"ws://10.0.0.6","port":9001})");
  // A string where a number belongs must throw, not fall back to the default as a missing member
  // does.
  EXPECT_THROW(nlohmann::json::parse(R"({"port": "nine"})").get<zkModel>(), nlohmann::json::exception);
}

TEST(NetConfigRecords, ServerAddressAnswerAndSocketErrorRow) {
  const auto answer = nlohmann::json::parse(
                          R"({"resultCode": 200, "resultMsg": "ok", "data": {"host": "h", "port": "1", "type": "2", "level": "3"}})")
                          .get<JServerModel>();
  EXPECT_EQ(answer.resultCode, 200);
  // In this answer port and level are strings, while the port in the login server part is a
  // number.
  EXPECT_EQ(answer.data.port, "1");
  EXPECT_EQ(answer.data.level, "3");
  const auto row = nlohmann::json::parse(R"({"Key": 10104, "value": "Frozen", "toastEnum": 2, "showErrorCode": true})")
                       .get<SocketErrorData>();
  EXPECT_EQ(row.Key, 10104);
  EXPECT_EQ(row.value, "Frozen");
  EXPECT_TRUE(row.showErrorCode);
}

}  // namespace
