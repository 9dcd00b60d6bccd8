/*
 * Turns each acknowledgement status into the next step, with bad statuses counted per chunk and
 * missing replies counted across chunks until the limits.
 */
#include "firmware/chunk_retry_policy.h"

#include "firmware/ota_protocol.h"

ChunkRetryPolicy::Outcome ChunkRetryPolicy::on_acknowledgement(int status)
{
    if (status == 0)
        return Outcome::Written;
    if (status == ota_no_reply_status) {
        ++missing_acks_;
        return missing_acks_ > max_missing_acks ? Outcome::TooManyMissingAcks : Outcome::Retry;
    }
    ++attempts_;
    return attempts_ >= max_attempts ? Outcome::ChunkFailed : Outcome::Retry;
}
