// What the update does after each chunk's acknowledgement.
//
// Status 0: the chunk is written, go on with the next. Status 1 (CRC) and 2
// (flash), and any status the protocol does not name, send the chunk again;
// the tenth such attempt for one chunk ends the update. A missing
// acknowledgement (-1) sends it again too, but is counted over the whole
// update: the fourth ends it.
#ifndef CHUNK_RETRY_POLICY_H
#define CHUNK_RETRY_POLICY_H

class ChunkRetryPolicy
{
public:
    static constexpr int max_attempts = 10;
    static constexpr int max_missing_acks = 3;

    enum class Outcome { Written, Retry, ChunkFailed, TooManyMissingAcks };

    // Before the first attempt of each chunk.
    void start_chunk() { attempts_ = 0; }
    Outcome on_acknowledgement(int status);

    int attempts() const { return attempts_; }
    int missing_acks() const { return missing_acks_; }

private:
    int attempts_ = 0;
    int missing_acks_ = 0;
};

#endif
