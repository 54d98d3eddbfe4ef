//! param unknown_id
